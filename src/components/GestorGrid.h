#pragma once

#include "components/ConexionBD.h"
#include "components/GestorConexionesSQL.h"
#include "components/GestorObjetos.h"
#include "components/GestorPantallas.h"
#include "core/DataSet.h"
#include "core/Value.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QTableView;
class QWidget;

// The grid component: fills a window's grid with the rows of a list of the
// user database, bound to a record mapping (the list) and a data object (the
// row object, whose fields give the columns, in order, and their titles in
// both languages).
//
// A window sets it up once, in this order: the marked columns, the buttons
// that need a selected row, the conditions and the column formats, then
// Inicializar. Each load then clears and gives the selection key, sets the
// language and calls CargarFilas.
//
// Conditions accept only the row object's fields and the operators "=",
// ">=" and "<="; values are bound as parameters, never spliced into the SQL.
// The selection key is the list's key fields, in the row object's field
// order: the n-th value given with AgregarClaveSeleccion is compared with
// the n-th of them.
//
// Rows and columns are counted from 1. Failures throw RuntimeError.
class GestorGrid {
public:
    virtual ~GestorGrid() = default;

    // Set-up (before Inicializar; later calls take effect at the next load).

    // Marked columns are drawn in bold: the columns that identify a row.
    virtual void MarcarColumna(int lngColumna) = 0;
    // A button of the window enabled only while a row is selected, by its
    // control group and index ("Cmd", 1); the name is looked up on the window
    // given to Inicializar, without regard to case.
    virtual void AgregarBotonSeleccion(const QString& strGrupo, int intIndice) = 0;
    // The same, by the button itself.
    virtual void AgregarBotonSeleccion(QAbstractButton* boton) = 0;
    // Width in twips (0 hides the column) and alignment: 0 to 8 as the grid
    // codes them (1 left, 4 centre, 7 right, each centred vertically).
    virtual void FormatearColumna(int lngColumna, int lngAncho, int intAlineacion) = 0;

    // A condition of the next loads: at most one per field (a second one for
    // the same field replaces the first). strDescriptor is the column that
    // stands for the field (GestorConexionesSQL::strDescriptorCampoLista);
    // "" means the field's own column. A text value compares as text, a
    // number as a number.
    virtual void AgregarFiltro(const QString& strCampo, const QString& strOperador, const Value& vntValor,
                               const QString& strDescriptor) = 0;
    // Removes the field's condition; nothing when it has none.
    virtual void QuitarFiltro(const QString& strCampo) = 0;

    // Rows that the window computes, for a list that is not read from the
    // database: each load (CargarFilas) takes the rows origen gives (objects
    // of the row object), keeps those that meet the conditions, orders them
    // by the order's fields and compares the selection key with colClaves,
    // the row object's fields that identify a row. Given before Inicializar,
    // with the list name Inicializar then receives; such a list is not asked
    // of the SQL component nor read from the database. Its amounts and
    // numbers show in the screen form ("1.500,00"). A component that cannot
    // take rows so refuses it (RuntimeError).
    using Origen = std::function<std::vector<DataObjectPtr>()>;
    virtual void AgregarOrigen(const QString& strLista, const QStringList& colClaves, Origen origen);

    // Binds the grid to the list strLista and the row object strObjeto, read
    // from the database bd, and applies the set-up to the grid (titles in
    // strIdioma, widths, alignments, marked columns). The grid gets a model
    // owned by this component; the component must outlive the grid's use.
    virtual void Inicializar(GestorPantallasPtr objGestorPantallas,
                             GestorConexionesSQLPtr objGestorConexionesSQL, ConexionBDPtr bd,
                             GestorObjetosPtr objGestorObjetos, QWidget* formulario, const QString& strLista,
                             const QString& strObjeto, const QString& strIdioma, QTableView* grid) = 0;

    // The language of the next load ("C" Spanish, any other Basque).
    virtual QString strIdioma() const = 0;
    virtual void strIdioma(const QString& strIdioma) = 0;

    // The key of the row to select at the next load, one value per call.
    virtual void LimpiarClavesSeleccion() = 0;
    virtual void AgregarClaveSeleccion(const Value& vntValor) = 0;

    // Loads the rows that meet the conditions, ordered by the given fields of
    // the row object, and selects the row whose key equals the values given
    // since LimpiarClavesSeleccion (none when no key was given or no row has
    // it). intEstado is 0 when the rows were loaded; a failure sets it to a
    // non-zero number and throws, leaving the grid empty.
    virtual void CargarFilas(const QStringList& colOrden, int& intEstado) = 0;

    // The loaded rows.
    virtual int lngNumeroFilas() const = 0;
    // The selected row; 0 when none is selected.
    virtual int lngFilaSeleccionada() const = 0;
    // A new object of the row object holding row lngFila's values, keyed by
    // field name; a row out of range throws.
    virtual DataObjectPtr colFilas(int lngFila) const = 0;

    // Told of a change of the grid's selection: lngFila (from 1; 0 or less
    // for none) becomes the selected row and the selection buttons follow.
    virtual void CambiarSeleccion(QTableView* grid, int lngFila) = 0;
};
using GestorGridPtr = std::shared_ptr<GestorGrid>;

// A new grid component (one per grid).
std::unique_ptr<GestorGrid> nuevoGestorGrid();

// The row the grid shows highlighted (from 1), the grid's RowSel; 0 when
// none is. The current cell alone, which the grid sets when it gets the
// focus, selects nothing.
int lngFilaMarcada(const QTableView* grid);
