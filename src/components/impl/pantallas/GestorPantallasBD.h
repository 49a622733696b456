#pragma once

// Our screen component over the screen definitions of the reference
// database:
//   PANTALLAS        one row per screen: the window's caption in both languages;
//   PANTALLA_TEXTOS  the run-time text of a control (group and index, -1 for
//                    a control outside any group) in both languages;
//   PANTALLA_CAMPOS  the binding of a control to an object's field, with the
//                    entry rules that differ from those the field's
//                    definition gives (NULL: the field's own rule).
// The definitions are read once by booInicializar.

#include "components/GestorPantallas.h"

#include <QHash>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class GestorPantallasBD : public GestorPantallas {
public:
    // One control bound to a field.
    struct Enlace {
        QString control;
        int indice = -1;
        QString objeto;
        QString campo;
        QString valor; // option buttons: the field's value when this option is chosen
        std::optional<QString> formato;
        std::optional<int> longitud, digitos, decimales, alineacion;
        std::optional<bool> signo, mayusculas, cualquierCaracter, alfabeticos, conDigitos, espacios;
        std::optional<QString> otrosCaracteres, prohibidos;
    };
    struct Texto {
        QString control;
        int indice = -1;
        QString cas, eus;
    };
    struct Definicion {
        QString nombre;
        QString tituloCas, tituloEus;
        std::vector<Texto> textos;
        std::vector<Enlace> enlaces;               // in the order of the definition rows
        QHash<QString, std::vector<int>> porClave; // control key -> positions in enlaces
    };
    using DefinicionPtr = std::shared_ptr<const Definicion>;

    // The entry rules of a bound box, as ConfigurarCampos applies them.
    struct Regla {
        QString formato; // "IMPORTE", "NUMERO", "TEXTO" ...
        int longitud = 0;
        int digitos = 0;
        int decimales = 0;
        bool signo = false;
        bool mayusculas = false;
        bool cualquierCaracter = true, alfabeticos = false, conDigitos = false, espacios = false;
        QString otrosCaracteres, prohibidos;
        int alineacion = 0;
    };
    static Regla reglaDe(const Enlace& enlace, const GestorObjetos& gestor);
    // The same from the field's definition in the data dictionary: its type,
    // length and decimals.
    static Regla reglaDe(const Enlace& enlace, const QString& strTipo, int intLongitud, int intDecimales);
    // The values a check box writes into its mark: "S" ticked, "N" unticked.
    static const QStringList& valoresCasilla();
    // The values a control bound to a mark writes into it: an option button
    // its own value, or "" while another option is chosen; a check box
    // valoresCasilla().
    static QStringList valoresMarca(const Enlace& enlace);

    bool booInicializar(ConexionBD& bdLectura) override;
    PantallaInicioPtr ObtenerPantallaInicio() override;
    PantallaTextosPtr colPantallasInicio(const QString& strPantalla) override;
    PantallaGestionadaPtr colPantallas(const QString& strPantalla) override;
    void ConfigurarCampos(QWidget* formulario, const GestorObjetos& gestor, const QString& strPantalla,
                          const QString& strIdioma) override;
    QString strClaveControl(const QString& strObjeto, const QString& strCampo) const override;
    void EnfocarCampo(const QString& strObjeto, const QString& strCampo, QWidget* formulario,
                      const QString& strPantalla) override;
    void BloquearCampo(const QString& strObjeto, const QString& strCampo, QWidget* formulario,
                       const QString& strPantalla) override;
    void DesbloquearCampo(const QString& strObjeto, const QString& strCampo, QWidget* formulario,
                          const QString& strPantalla) override;
    void AjustarCampo(const QString& strObjeto, const QString& strCampo, QWidget* formulario,
                      const QString& strPantalla) override;
    bool booObtenerControl(QWidget* formulario, const QString& strPantalla, const QString& strObjeto,
                           const QString& strCampo, QWidget*& control) override;
    bool booSeleccionarDeLista(const Collection& lista, const QString& strIdioma, QString& strCodigo,
                               QString& strDescripcion, const QString& strTitulo, int intAncho = 0,
                               int intAlto = 0, bool booOrdenar = true, const QString& strFiltro = QString(),
                               const QString& strSeleccion = QString()) override;

    QStringList lstPantallas() const;
    DefinicionPtr definicion(const QString& strPantalla) const;

private:
    // The controls of the form bound to the field; a field the screen does not bind is a RuntimeError.
    QList<QWidget*> controlesDe(const QString& strObjeto, const QString& strCampo, QWidget* formulario,
                                const QString& strPantalla) const;
    void Bloquear(const QString& strObjeto, const QString& strCampo, QWidget* formulario,
                  const QString& strPantalla, bool bloquear);

    QHash<QString, DefinicionPtr> m_pantallas; // folded screen name -> definition
};
