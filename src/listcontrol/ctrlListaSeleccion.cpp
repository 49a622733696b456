#include "ctrlLista.h"
#include "ctrlListaComun.h"

#include "ListView.h"
#include "clsControlLista.h"
#include "components/impl/grid/ListModel.h"

#include <QTableWidget>

using namespace ctrlListaComun;

// ---------------------------------------------------------------- selection

void ctrlLista::seleccionarRegistro(int record) {
    if (!m_snapshot || record < 1 || !leerHasta(record) || record > m_window.recordCount()) return;
    m_lngFilaSeleccionada = record;
    if (m_window.isShown(record)) {
        m_filaVisual = m_window.rowOf(record);
        ActivarResaltado();
        marcarSeleccionGrid(record);
    }
    ActualizarGridSeleccion();
}

// Marks the record's row in the grid as its selection mode spreads it.
void ctrlLista::marcarSeleccionGrid(int record) {
    m_registroMarcado = record;
    marcarFilaGrid();
}

// The grid's current row: the marked record's, while it is on the page;
// none while it is not.
void ctrlLista::marcarFilaGrid() {
    QItemSelectionModel* seleccion = m_grdLista->selectionModel();
    const int fila = m_window.rowOf(m_registroMarcado);
    if (m_registroMarcado <= 0 || fila < 0 || fila >= m_model->rowCount()) {
        if (m_registroMarcado <= 0 || seleccion->hasSelection() || seleccion->currentIndex().isValid())
            seleccion->clear();
        return;
    }
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (m_grdLista->selectionSpread() == 1)
        flags |= QItemSelectionModel::Rows;
    else if (m_grdLista->selectionSpread() == 2)
        flags |= QItemSelectionModel::Columns;
    seleccion->setCurrentIndex(m_model->index(fila, columnaMarcada()), flags);
}

// The grid marks the first column after the record number.
int ctrlLista::columnaMarcada() const {
    return std::max(std::min(1, m_lngCols - 1), 0);
}

// The marked record's row as the host numbers the grid's rows (1 the page's
// first record, 0 the header or none marked; beyond the page when the
// record is not on it).
int ctrlLista::filaMarcada() const {
    return m_registroMarcado > 0 ? m_registroMarcado - m_window.first() : 0;
}

// The list's own highlight: whole rows, always shown, while a record of
// the page is selected; nothing while the list is empty. The stored
// SelectionMode and HighLight keep the values the host assigned.
void ctrlLista::ActivarResaltado() {
    m_grdLista->setSelectionSpread(1);
    m_grdLista->setHighlight(1);
}

void ctrlLista::DesactivarResaltado() {
    m_grdLista->setSelectionSpread(0);
    m_grdLista->setHighlight(0);
}

// The grid's current row set by the host: a record row selects its record;
// the spare row below the page (the row after LastRow of a paged list)
// brings the next record into the page when pageAtSpareRow, and selects the
// record of the last row. Any other row is not a row of the grid and
// changes nothing.
void ctrlLista::moverFilaGrid(int row, bool pageAtSpareRow) {
    if (!m_snapshot || m_window.layout() == PageWindow::Layout::Empty) return;
    if (row >= m_lngFirstRow && row <= m_lngLastRow) {
        SeleccionarFilaGrid(m_grdLista, row);
        return;
    }
    if (row != m_lngLastRow + 1 || m_window.layout() != PageWindow::Layout::Paged) return;
    if (pageAtSpareRow && m_window.last() < m_window.recordCount()) mostrarVentana(m_window.first() + 1);
    SeleccionarFilaGrid(m_grdLista, m_lngLastRow);
}

void ctrlLista::SeleccionarFilaGrid(QTableView* p_Grid, int p_lngNum) {
    try {
        if (p_Grid != m_grdLista || p_lngNum < 1) return;
        const int record = m_window.recordAtRow(p_lngNum - 1);
        if (record > 0) seleccionarRegistro(record);
    } catch (...) {
    }
}

void ctrlLista::ActualizarGridSeleccion() {
    paso("ActualizarGridSeleccion", [&] {
        const int s = m_lngFilaSeleccionada;
        const PageRow* pr = filaPagina(s);
        const QStringList texts = pr ? pr->texts : textosRegistro(s);
        for (int c = 0; c < m_grdSelec->columnCount(); ++c) {
            QTableWidgetItem* item = m_grdSelec->item(0, c);
            if (!item) {
                item = new QTableWidgetItem;
                m_grdSelec->setItem(0, c, item);
            }
            item->setText(texts.value(c));
            item->setTextAlignment(
                ListModel::toQtAlignment(m_model->alignment(c) == 9 ? 1 : m_model->alignment(c)));
        }
    });
    InicializarColecciones();
    if (m_lngFilaSeleccionada > 0) {
        RellenarElemento(m_colElementoAnterior, m_lngFilaSeleccionada - 1);
        RellenarElemento(m_colElementoSiguiente, m_lngFilaSeleccionada + 1);
        RellenarElemento(m_colElementoSeleccionado, m_lngFilaSeleccionada);
    }
}

void ctrlLista::InicializarColecciones() {
    m_colElementoAnterior = std::make_shared<Collection>();
    m_colElementoSeleccionado = std::make_shared<Collection>();
    m_colElementoSiguiente = std::make_shared<Collection>();
}

void ctrlLista::RellenarElemento(CollectionPtr& col, int n) {
    if (!m_snapshot || n <= 0 || !m_snapshot->hasRecord(n - 1)) {
        col.reset();
        return;
    }
    if (!col) col = std::make_shared<Collection>();
    for (int f = 0; f < m_snapshot->fieldCount(); ++f) {
        paso("RellenarElemento", [&] {
            if (!m_Definicion) sinObjeto();
            const QString key = m_Definicion->objectAt<clsControlLista>(f + 1)->strOrigenDato();
            Value v = m_snapshot->value(n - 1, f);
            if (v.isEmpty()) {
                const int clase = booTipo(key);
                v = (clase == 0 || clase == 2) ? Value(QString()) : Value(QStringLiteral("0"));
            }
            col->add(v, key);
        });
    }
}

void ctrlLista::InicializarColeccionSeleccion(const CollectionPtr& p_colSeleccion) const {
    try {
        if (!p_colSeleccion || !m_colClaves) return;
        for (const auto& entry : m_colClaves->entries())
            p_colSeleccion->add(entry->value);
    } catch (...) {
    }
}

void ctrlLista::ModificarCampoElementoSel(const CollectionPtr& p_colSeleccion, const QString& p_strClave,
                                          const Value& value) const {
    try {
        if (!p_colSeleccion) return;
        if (p_colSeleccion->contains(p_strClave)) p_colSeleccion->remove(p_strClave);
        p_colSeleccion->add(value, p_strClave);
    } catch (...) {
    }
}

CollectionPtr ctrlLista::colObtenerValoresPosicion(const CollectionPtr& p_colValores) const {
    if (!booColeccionVacia(p_colValores)) return p_colValores;
    if (!booColeccionVacia(m_colElementoSeleccionado)) return m_colElementoSeleccionado;
    if (!booColeccionVacia(m_colElementoSiguiente)) return m_colElementoSiguiente;
    if (!booColeccionVacia(m_colElementoAnterior)) return m_colElementoAnterior;
    return nullptr;
}

void ctrlLista::Posicionar(const CollectionPtr& p_colValores) {
    paso("Posicionar", [&] {
        const CollectionPtr values = colObtenerValoresPosicion(p_colValores);
        if (booColeccionVacia(values) || booColeccionVacia(m_colClaves) || !m_snapshot) return;
        // The first match in the whole result, at its exact position.
        if (!completarLectura()) return;
        std::vector<ListSnapshot::Condition> conditions;
        for (const auto& entry : m_colClaves->entries()) {
            const QString key = entry->value.toText();
            const Value* v = values->find(key);
            // A key without a value takes no part in the look-up.
            if (!v || v->isEmpty()) continue;
            const int field = m_snapshot->fieldIndex(key);
            if (field < 0)
                throw RuntimeError(QStringLiteral("Elemento no encontrado en esta colección"), 3265);
            conditions.push_back({field, *v, booTipo(key)});
        }
        if (conditions.empty()) return;
        BuscarPosicion(conditions);
    });
}

void ctrlLista::BuscarPosicion(const std::vector<ListSnapshot::Condition>& conditions) {
    const int found = m_snapshot->findFirst(conditions);
    if (found < 0) return;
    m_lngPosicionEncontrada = found;
    const int record = found + 1;
    // The found record takes the row the selection was shown in.
    m_window.placeFor(record, m_window.isShown(m_lngFilaSeleccionada) ? m_window.rowOf(m_lngFilaSeleccionada)
                                                                      : m_filaVisual);
    mostrarVentana(m_window.first());
    seleccionarRegistro(record);
}
