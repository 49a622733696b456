#pragma once

#include "components/GestorGrid.h"
#include "components/impl/grid/ListReader.h"
#include "components/impl/grid/ListSnapshot.h"

#include <QPointer>
#include <QStringList>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

// Our grid component: the rows of the list are read into a snapshot (as the
// record list reads its own) and shown through a list model; the grid view
// asks only for the rows it paints, and a row becomes a data object only
// when colFilas asks for it. The rows of a list that the window computes
// (AgregarOrigen) are held whole, with their texts in the screen form.
//
// A load shows its first rows before the whole result is read; the rest is
// read in steps between the window's events, the grid growing as it comes.
// Whatever needs the whole result (the row count, the key's row beyond the
// rows read, the End key) or a row not read yet reads as far as it needs
// first, so every answer is that of the whole result. A read that fails
// part-way empties the grid and is reported once.
class GestorGridImpl final : public GestorGrid {
public:
    GestorGridImpl();
    ~GestorGridImpl() override;

    void MarcarColumna(int lngColumna) override;
    void AgregarBotonSeleccion(const QString& strGrupo, int intIndice) override;
    void AgregarBotonSeleccion(QAbstractButton* boton) override;
    void FormatearColumna(int lngColumna, int lngAncho, int intAlineacion) override;
    void AgregarFiltro(const QString& strCampo, const QString& strOperador, const Value& vntValor,
                       const QString& strDescriptor) override;
    void QuitarFiltro(const QString& strCampo) override;
    void AgregarOrigen(const QString& strLista, const QStringList& colClaves, Origen origen) override;
    void Inicializar(GestorPantallasPtr objGestorPantallas, GestorConexionesSQLPtr objGestorConexionesSQL,
                     ConexionBDPtr bd, GestorObjetosPtr objGestorObjetos, QWidget* formulario,
                     const QString& strLista, const QString& strObjeto, const QString& strIdioma,
                     QTableView* grid) override;
    QString strIdioma() const override;
    void strIdioma(const QString& strIdioma) override;
    void LimpiarClavesSeleccion() override;
    void AgregarClaveSeleccion(const Value& vntValor) override;
    void CargarFilas(const QStringList& colOrden, int& intEstado) override;
    int lngNumeroFilas() const override;
    int lngFilaSeleccionada() const override;
    DataObjectPtr colFilas(int lngFila) const override;
    void CambiarSeleccion(QTableView* grid, int lngFila) override;

    // The statement of the next load and its parameters (for the benchmarks).
    QString strConsulta(const QStringList& colOrden, std::vector<Value>& parametros) const;

private:
    class Modelo;
    struct Filtro {
        QString campo;
        QString operador;
        Value valor;
        QString descriptor;
    };
    struct Formato {
        int ancho = 0;
        int alineacion = 0;
    };
    int intColumnaCampo(const QString& strCampo) const; // 0-based; throws for a field not in the list
    int intFilaClave() const;                           // 1-based; 0 when none; may read the rest
    int intFilasLeidas() const;                         // the rows read so far (all, of the window's)
    // The window's rows of this load: those of the origin that meet the
    // conditions, in the order, with their texts in the screen form.
    void LeerOrigen(const QStringList& colOrden);
    int intFilasVisibles() const;
    int intPrimeraLectura() const;
    // Reads the result as far as this many rows; false when there is none
    // or the read failed (the grid is emptied and the failure shown).
    bool booLeerHasta(int lngFilas) const;
    void MostrarLeidas();
    void FalloLectura(const QString& strDescripcion);
    void TeclaPulsada(int tecla);
    void AplicarFormato();
    void ActualizarBotones();

    GestorPantallasPtr m_pantallas;
    GestorConexionesSQLPtr m_sql;
    ConexionBDPtr m_bd;
    GestorObjetosPtr m_objetos;
    QPointer<QWidget> m_formulario;
    QPointer<QTableView> m_grid;
    class FiltroTeclas;
    QPointer<Modelo> m_modelo; // owned by the grid view
    QMetaObject::Connection m_seleccion;
    QMetaObject::Connection m_cierre;
    std::unique_ptr<FiltroTeclas> m_teclas;
    QString m_strLista;
    QString m_strObjeto;
    QString m_strTabla;
    QString m_strIdioma = QStringLiteral("C");
    QString m_strIdiomaTitulos; // the language of the titles shown
    QStringList m_campos;       // the row object's fields, in order
    QStringList m_columnas;     // the list's column for each field
    std::vector<bool> m_numericos;
    std::vector<int> m_camposClave; // positions in m_campos
    std::set<int> m_marcadas;
    std::map<int, Formato> m_formatos;
    std::vector<std::pair<QString, int>> m_botonesPorNombre;
    std::vector<QPointer<QAbstractButton>> m_botones;
    std::vector<Filtro> m_filtros;
    std::vector<Value> m_claves;
    // A list whose rows the window computes (AgregarOrigen): its name, key
    // fields and origin; while it is the bound list, its rows and their texts.
    QString m_strListaOrigen;
    QStringList m_clavesOrigen;
    Origen m_origen;
    bool m_booOrigen = false;
    std::vector<int> m_decimales; // per field, for the screen form of the window's rows
    std::vector<DataObjectPtr> m_filasOrigen;
    std::vector<QStringList> m_textosOrigen;
    ListSnapshotPtr m_datos;
    ListReader m_lectura; // the rest of m_datos, while it is read
    int m_lngSeleccionada = 0;
    bool m_cargando = false;
};
