#pragma once

#include "components/GestorObjetos.h"
#include "core/Collection.h"
#include "core/DataSet.h"
#include "core/RuntimeError.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

class QWidget;
class ConexionBD;

// The start-up splash handed out by the screen component.
class PantallaInicio {
public:
    virtual ~PantallaInicio() = default;
    virtual void strAplicacion(const QString& texto) = 0; // the application lines
    virtual void strEjercicio(const QString& texto) = 0;  // the year range
    virtual void strMensaje(const QString& texto) = 0;    // the current step
    virtual void Show() = 0;
    virtual void Descargar() = 0; // closes it
};
using PantallaInicioPtr = std::shared_ptr<PantallaInicio>;

// A screen's run-time texts (item of colPantallasInicio).
class PantallaTextos {
public:
    virtual ~PantallaTextos() = default;
    // Sets the form's caption, labels and button texts in the language.
    // booDatos: True on data screens, False on "MDI" and the small dialogs.
    virtual bool booInicializarPantalla(QWidget* formulario, const QString& strIdioma, bool booDatos) = 0;
};
using PantallaTextosPtr = std::shared_ptr<PantallaTextos>;

// Thrown by a screen-to-memory transfer, once every other control has
// moved, when boxes of whole-number fields hold numbers beyond the
// program's integers: the refused fields ("OBJETO", "CAMPO") in the order
// of the screen's bindings, whose earlier values memory keeps. Shown as it
// stands it is the overflow it stands for.
class CifrasNoAdmitidas : public RuntimeError {
public:
    explicit CifrasNoAdmitidas(std::vector<std::pair<QString, QString>> campos)
        : RuntimeError(QStringLiteral("Desbordamiento"), 6), m_campos(std::move(campos)) {}
    const std::vector<std::pair<QString, QString>>& campos() const { return m_campos; }

private:
    std::vector<std::pair<QString, QString>> m_campos;
};

// A screen's bindings of controls to fields (item of colPantallas).
class PantallaGestionada {
public:
    virtual ~PantallaGestionada() = default;
    // Screen to memory: every bound control's value into its field of
    // colDatos (boxes, option buttons, check boxes). The caller keeps the
    // data set and the object component that the call leaves in the arguments.
    // A box whose whole number its field cannot hold ends it with CifrasNoAdmitidas.
    virtual bool booPAN_MEM(QWidget* formulario, DataSetPtr& colDatos, GestorObjetosPtr& gestor,
                            const QString& strIdioma) = 0;
    // Memory to screen, bound labels included.
    virtual bool boomem_pan(QWidget* formulario, DataSetPtr& colDatos, GestorObjetosPtr& gestor,
                            const QString& strIdioma) = 0;
    // The number of controls bound under a key of strClaveControl; a key
    // that the screen does not bind is a RuntimeError.
    virtual int intControles(const QString& strClave) const = 0;
};
using PantallaGestionadaPtr = std::shared_ptr<PantallaGestionada>;

// The screen component: screen definitions of the reference database that
// set each window's texts, bind entry controls to data-object fields and
// move values between screen and data set; pick lists and the splash.
// A screen is named by text ("MDI", the form's name, "F_DEVEN_390" ...).
// An unknown screen is a RuntimeError.
class GestorPantallas {
public:
    virtual ~GestorPantallas() = default;

    virtual bool booInicializar(ConexionBD& bdLectura) = 0;
    virtual PantallaInicioPtr ObtenerPantallaInicio() = 0;

    virtual PantallaTextosPtr colPantallasInicio(const QString& strPantalla) = 0;
    virtual PantallaGestionadaPtr colPantallas(const QString& strPantalla) = 0;

    // Prepares the bound entry boxes of the screen (kind, length, decimals,
    // accepted characters) from the field definitions.
    virtual void ConfigurarCampos(QWidget* formulario, const GestorObjetos& gestor,
                                  const QString& strPantalla, const QString& strIdioma) = 0;

    // The key under which a screen's controls for an object's field are kept.
    virtual QString strClaveControl(const QString& strObjeto, const QString& strCampo) const = 0;

    // The control bound to the field: focus it, make it read-only, editable again.
    virtual void EnfocarCampo(const QString& strObjeto, const QString& strCampo, QWidget* formulario,
                              const QString& strPantalla) = 0;
    virtual void BloquearCampo(const QString& strObjeto, const QString& strCampo, QWidget* formulario,
                               const QString& strPantalla) = 0;
    virtual void DesbloquearCampo(const QString& strObjeto, const QString& strCampo, QWidget* formulario,
                                  const QString& strPantalla) = 0;
    // Called right after BloquearCampo on a few result fields; may do nothing visible.
    virtual void AjustarCampo(const QString& strObjeto, const QString& strCampo, QWidget* formulario,
                              const QString& strPantalla) = 0;

    // The control bound to the field; True when found.
    virtual bool booObtenerControl(QWidget* formulario, const QString& strPantalla, const QString& strObjeto,
                                   const QString& strCampo, QWidget*& control) = 0;

    // Modal choice from a list whose items hold "CODIGO", "DES_CAS" and
    // "DES_EUS" (a reference list of colListas or rows of that shape).
    // True when the user accepted; strCodigo and strDescripcion then hold the choice.
    virtual bool booSeleccionarDeLista(const Collection& lista, const QString& strIdioma, QString& strCodigo,
                                       QString& strDescripcion, const QString& strTitulo, int intAncho = 0,
                                       int intAlto = 0, bool booOrdenar = true,
                                       const QString& strFiltro = QString(),
                                       const QString& strSeleccion = QString()) = 0;
};
using GestorPantallasPtr = std::shared_ptr<GestorPantallas>;
