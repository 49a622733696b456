/*
 * The record list control. It builds a hidden toolbar, the ListView grid, a one-row selection
 * strip and a record-count frame. A load opens the query, which is generated from the column
 * definitions when blank, into a snapshot read partly at once and then in steps by a ListReader. A
 * PageWindow decides which records the page shows, and RellenarGrid builds one PageRow per page
 * record, which the model's cellText reads. The vertical scroll value is the window's first
 * record; m_booPosicionando marks changes made by the control itself, so scbLista_Change ignores
 * them.
 */
#include "ctrlLista.h"
#include "ctrlListaComun.h"

#include "ListFormat.h"
#include "ListPrint.h"
#include "ListPrinter.h"
#include "ListTexts.h"
#include "ListView.h"
#include "components/impl/grid/ListModel.h"
#include "frmListaBuscar.h"
#include "frmListaOrdenar.h"

#include "core/Collation.h"

#include "core/ErrorTrap.h"
#include "core/Geometry.h"
#include "core/Prompts.h"
#include "core/RuntimeError.h"
#include "core/Text.h"
#include "library/IniFile.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

using namespace ctrlListaComun;

// ---------------------------------------------------------------- creation

ctrlLista::ctrlLista(QWidget* parent, const ListSettings* settings) : QWidget(parent) {
    // The collections start empty; Terminar releases them.
    m_colClaves = std::make_shared<Collection>();
    m_colElementoAnterior = std::make_shared<Collection>();
    m_colElementoSeleccionado = std::make_shared<Collection>();
    m_colElementoSiguiente = std::make_shared<Collection>();
    m_colControlesDependientes = std::make_shared<Collection>();
    m_colFilasPagina = std::make_shared<Collection>();

    // A result is read at first as far as two pages at least, the rest in
    // steps between the events of the window.
    m_lectura = new ListReader(this);
    // aplicarLectura runs after each read step and falloLectura when a step fails.
    m_lectura->onRead = [this] { aplicarLectura(); };
    m_lectura->onFailure = [this](const QString& descripcion) { falloLectura(descripcion); };

    m_model = new ListModel(this);
    // The grid's rows are those of the page.
    m_model->cellText = [this](int row, int column) {
        try {
            // Grid row r shows record first + r + 1. The page row's texts are preferred, otherwise
            // the record is formatted from the snapshot; any exception gives an empty cell, so
            // painting never throws.
            const int record = m_window.first() + row + 1;
            if (const PageRow* pr = filaPagina(record)) return pr->texts.value(column);
            return textosRegistro(record).value(column);
        } catch (...) {
            return QString();
        }
    };

    m_toolbar = new QWidget(this);
    auto* barra = new QHBoxLayout(m_toolbar);
    barra->setContentsMargins(0, 0, 0, 0);
    barra->setSpacing(pixels(112));
    barra->addStretch(1);
    // Each button is created hidden and added after the stretch, so the visible ones line up on
    // the right.
    auto boton = [this, barra](const QString& name, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(m_toolbar);
        b->setObjectName(name);
        b->setIcon(style()->standardIcon(icon));
        b->setAutoRaise(false);
        b->setFocusPolicy(Qt::TabFocus);
        b->hide();
        barra->addWidget(b);
        return b;
    };
    m_cmdBuscar = boton(QStringLiteral("cmdBuscar"), QStyle::SP_FileDialogContentsView);
    m_cmdOrden = boton(QStringLiteral("cmdOrden"), QStyle::SP_FileDialogDetailedView);
    m_cmdImprimirLista = boton(QStringLiteral("cmdImprimirLista"), QStyle::SP_DialogSaveButton);
    // The theme's printer icon when there is one, otherwise iconoImpresora().
    m_cmdImprimirLista->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), iconoImpresora()));
    connect(m_cmdBuscar, &QToolButton::clicked, this, [this] { cmdBuscar_Click(); });
    connect(m_cmdOrden, &QToolButton::clicked, this, [this] { cmdOrden_Click(); });
    connect(m_cmdImprimirLista, &QToolButton::clicked, this, [this] { cmdImprimirLista_Click(); });
    PonerAyudasBotones();
    m_toolbar->hide();

    m_grdLista = new ListView(this);
    m_grdLista->setObjectName(QStringLiteral("grdLista"));
    m_grdLista->setModel(m_model);
    m_grdLista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grdLista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grdLista->verticalScrollBar()->setObjectName(QStringLiteral("scbLista"));
    connect(m_grdLista, &ListView::keyPressed, this, &ctrlLista::grdLista_KeyDown);
    connect(m_grdLista, &ListView::keyReleased, this, &ctrlLista::grdLista_KeyUp);
    connect(m_grdLista, &ListView::mousePressed, this, &ctrlLista::grdLista_MouseDown);
    connect(m_grdLista, &ListView::mouseMoved, this, &ctrlLista::grdLista_MouseMove);
    connect(m_grdLista, &ListView::mouseReleased, this, &ctrlLista::grdLista_MouseUp);
    connect(m_grdLista, &ListView::mouseDoubleClicked, this, &ctrlLista::grdLista_DblClick);
    // The vertical bar drives the page through scbLista_Change; the horizontal bar goes to
    // grdLista_Scroll.
    connect(m_grdLista->verticalScrollBar(), &QScrollBar::valueChanged, this, &ctrlLista::scbLista_Change);
    connect(m_grdLista->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ctrlLista::grdLista_Scroll);
    connect(m_grdLista->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { emit Click(); });

    // A table with one row and no columns, without headers, focus or selection.
    m_grdSelec = new QTableWidget(1, 0, this);
    m_grdSelec->setObjectName(QStringLiteral("grdSelec"));
    m_grdSelec->horizontalHeader()->hide();
    m_grdSelec->verticalHeader()->hide();
    m_grdSelec->horizontalHeader()->setMinimumSectionSize(0);
    m_grdSelec->verticalHeader()->setMinimumSectionSize(1);
    m_grdSelec->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdSelec->setSelectionMode(QAbstractItemView::NoSelection);
    m_grdSelec->setFocusPolicy(Qt::NoFocus);
    m_grdSelec->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grdSelec->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grdSelec->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grdSelec->setWordWrap(false);
    m_grdSelec->setTextElideMode(Qt::ElideNone);

    m_fraNumReg = new QFrame(this);
    m_fraNumReg->setObjectName(QStringLiteral("fraNumReg"));
    m_fraNumReg->setFrameShape(QFrame::StyledPanel);
    auto* cuenta = new QHBoxLayout(m_fraNumReg);
    cuenta->setContentsMargins(pixels(75), 0, 0, 0);
    cuenta->setSpacing(pixels(50));
    QFont negrita = font();
    negrita.setBold(true);
    negrita.setPointSizeF(8.25);
    // Label 0 holds the caption (text 101), and label 1 holds the count, filled once the whole
    // result is read.
    for (int i = 0; i < 2; ++i) {
        m_lblNReg[i] = new QLabel(m_fraNumReg);
        m_lblNReg[i]->setObjectName(QStringLiteral("lblNReg"));
        m_lblNReg[i]->setProperty("Index", i);
        m_lblNReg[i]->setFont(negrita);
        cuenta->addWidget(m_lblNReg[i]);
    }
    cuenta->addStretch(1);
    m_lblNReg[0]->setText(ListTexts::load(101));

    auto* pila = new QVBoxLayout(this);
    pila->setContentsMargins(0, 0, 0, 0);
    pila->setSpacing(pixels(15));
    pila->addWidget(m_toolbar);
    pila->addWidget(m_grdLista);
    pila->addWidget(m_grdSelec);
    pila->addWidget(m_fraNumReg);
    pila->addStretch(1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    m_lngCols = 0;
    setCols(7);
    // Without settings, a default ListSettings is read.
    if (settings)
        ReadProperties(*settings);
    else
        ReadProperties(ListSettings());
}

ctrlLista::~ctrlLista() {
    // The scroll bars are disconnected before Terminar, whose page reset could otherwise call the
    // scroll handlers during destruction.
    disconnect(m_grdLista->verticalScrollBar(), nullptr, this, nullptr);
    disconnect(m_grdLista->horizontalScrollBar(), nullptr, this, nullptr);
    if (!m_booTerminado) Terminar();
}

// ---------------------------------------------------------------- failures

void ctrlLista::MostrarError(const QString& procedimiento, const QString& descripcion) const {
    // The procedure name is appended after the description.
    msgBox(descripcion + QStringLiteral("\nen ctrlLista.") + procedimiento + QStringLiteral(".\n"),
           Msg::Information, QStringLiteral("Error"));
}

// ---------------------------------------------------------------- query

QString ctrlLista::strGenerarSelect() const {
    if (booColeccionVacia(m_Definicion))
        throw RuntimeError(QStringLiteral("La lista no tiene columnas"), 3001);
    QStringList campos;
    QStringList tablas;
    for (const auto& entry : m_Definicion->entries()) {
        const auto d = entry->value.as<clsControlLista>();
        // Each name is checked before it is put in brackets.
        const QString tabla = Database::checkedIdentifier(d->strTabla());
        const QString campo = Database::checkedIdentifier(d->strOrigenDato());
        // The alias keeps the result's field names those of the definition.
        campos << QStringLiteral("[%1].[%2] AS [%2]").arg(tabla, campo);
        // Each table is listed once, in the order it first appears, compared without regard to
        // case.
        if (!tablas.contains(tabla, Qt::CaseInsensitive)) tablas << tabla;
    }
    for (QString& t : tablas)
        t = QLatin1Char('[') + t + QLatin1Char(']');
    return QStringLiteral("Select ") + campos.join(QLatin1Char(',')) + QStringLiteral(" from ") +
           tablas.join(QLatin1Char(','));
}

QString ctrlLista::strClausulaOrden(const CollectionPtr& colOrden) const {
    QStringList partes;
    for (const auto& entry : colOrden->entries()) {
        const auto item = entry->value.as<Collection>();
        // Item 1 is the field and item 2 the direction; the direction is uppercased, so "asc" is
        // accepted, and anything else throws.
        const QString campo = Database::checkedIdentifier(trimBlanks(item->item(1).toText()));
        const QString sentido = trimBlanks(item->item(2).toText()).toUpper();
        if (sentido != QLatin1String("ASC") && sentido != QLatin1String("DESC"))
            throw RuntimeError(QStringLiteral("Orden no válido: '%1'").arg(sentido), 3075);
        // A field missing from the definition keeps class 0 and is sorted with the Spanish
        // collation.
        int clase = 0;
        if (m_Definicion)
            for (const auto& d : m_Definicion->entries()) {
                const auto def = d->value.as<clsControlLista>();
                if (def->strOrigenDato().compare(campo, Qt::CaseInsensitive) == 0) {
                    clase = booTipo(def->strOrigenDato());
                    break;
                }
            }
        // Names sort as users read them (accents, "ñ", no regard to case);
        // numbers and amounts, which may be stored as text, by value. A
        // column with an index in the names' collation is read in its order
        // from the index, so the first rows come at once; other columns are
        // sorted ("+" keeps the planner off an index in another order).
        if (clase == 1 || clase == 3 || clase == 4)
            partes << QStringLiteral("CAST([%1] AS REAL) %2").arg(campo, sentido);
        else if (clase == 0)
            partes << QStringLiteral("[%1] COLLATE %2 %3")
                          .arg(campo, QLatin1String(Collation::kSpanish), sentido);
        else
            partes << QStringLiteral("+[%1] %2").arg(campo, sentido);
    }
    return partes.join(QLatin1Char(','));
}

ListSnapshotPtr ctrlLista::AbrirConsulta(const CollectionPtr& colOrden) const {
    // A load with no database goes to sinObjeto before any SQL is built.
    if (!m_BDWrite) sinObjeto();
    QString sql = m_strSQLSelect;
    if (!booEnBlanco(m_strSQLWhere)) sql += QStringLiteral(" where ") + m_strSQLWhere;
    // The order clause is added only for a non-empty order collection.
    if (colOrden && colOrden->count() > 0) sql += QStringLiteral(" order by ") + strClausulaOrden(colOrden);
    // The sort setting is a local, so it applies while the query is opened here.
    const ListSnapshot::SortMemory sort(*m_BDWrite, ListSnapshot::kListSortMemoryKiB);
    // The first read covers at least two pages, or kFirstRecords when that is more.
    return ListSnapshot::openPartial(m_BDWrite, sql,
                                     std::max(ListReader::kFirstRecords, 2 * lngFilasVisibles()));
}

bool ctrlLista::leerHasta(int registros) {
    // Also reports a failure of a read on demand made before.
    return m_lectura->readUpTo(m_snapshot, registros);
}

bool ctrlLista::completarLectura() {
    // INT32_MAX asks for every record.
    return leerHasta(INT32_MAX);
}

// The records read so far join the page's arithmetic, the grid and the
// scroll range; the count is shown once the whole result is read.
void ctrlLista::aplicarLectura() {
    if (!m_snapshot) return;
    const int n = m_snapshot->recordsRead();
    // Only a paged window grows here. An Unpaged or Empty window keeps its count until the next
    // MostrarConsulta.
    if (n > m_window.recordCount() && m_window.layout() == PageWindow::Layout::Paged) {
        // The page keeps its rows: only the scroll range takes the new records.
        m_window.grow(n);
        m_lngTotalRegistros = n;
        QScrollBar* bar = scbLista();
        // The flag makes scbLista_Change ignore the range and value set here.
        m_booPosicionando = true;
        bar->setRange(0, m_window.maxFirst());
        bar->setValue(m_window.first());
        m_booPosicionando = false;
    }
    if (m_snapshot->isComplete()) m_lblNReg[1]->setText(QString::number(m_window.recordCount()));
}

// A read that failed part-way shows no records: the ones read are not the result.
void ctrlLista::falloLectura(const QString& descripcion) {
    // The reader stops before the snapshot is dropped. MostrarConsulta then finds no records and
    // disables the list before the error is shown.
    m_lectura->stop();
    m_snapshot.reset();
    MostrarConsulta();
    InicializarColecciones();
    MostrarError(QStringLiteral("CargarDatos"), descripcion);
}

// Re-opens the list's query in an order; after a failure the list keeps the
// records it had. The caller shows the new result (MostrarConsulta).
bool ctrlLista::Ordenar(const CollectionPtr& colOrden) {
    if (!colOrden) return false;
    CursorEspera espera;
    try {
        // The assignment happens only on success, so a failed open leaves the previous snapshot in
        // place.
        m_snapshot = AbrirConsulta(colOrden);
    } catch (...) {
        MostrarError(QStringLiteral("Ordenar"), describeException(std::current_exception()));
        return false;
    }
    return true;
}

CollectionPtr ctrlLista::colVolcarRecordset(const ListSnapshot& snapshot, int lngMaximo) const {
    try {
        auto rows = std::make_shared<Collection>();
        const QStringList& names = snapshot.fieldNames();
        // A lngMaximo of -1 means no limit. Each row holds the fields by name and then the 1-based
        // record number under kClaveRegistro.
        for (int r = 0; r < snapshot.recordCount() && (lngMaximo == -1 || r < lngMaximo); ++r) {
            auto row = std::make_shared<Collection>();
            for (int f = 0; f < names.size(); ++f)
                row->add(snapshot.value(r, f), names[f]);
            row->add(Value(static_cast<std::int32_t>(r + 1)), kClaveRegistro);
            rows->add(Value(row));
        }
        return rows;
    } catch (...) {
        // Any failure returns null rather than a partial list.
        return nullptr;
    }
}

void ctrlLista::CargarDatos() {
    CursorEspera espera;
    ListSnapshotPtr snap;
    try {
        // A blank select is generated once and stored through setStrSQLSelect.
        if (booEnBlanco(m_strSQLSelect)) setStrSQLSelect(strGenerarSelect());
        snap = AbrirConsulta(Orden());
    } catch (...) {
        // Never show the rows of an earlier load as if they met this query.
        MostrarError(QStringLiteral("CargarDatos"), describeException(std::current_exception()));
        snap.reset();
    }
    m_snapshot = snap;
    MostrarConsulta();
}

// Shows the open result from its first page: the layout for its record
// count, the count, the scroll range, the page and the selection.
void ctrlLista::MostrarConsulta() {
    // The reader stops before the page is emptied, so no step applies to the old result.
    m_lectura->stop();
    m_pagina.clear();
    m_registroMarcado = 0;
    mostrarPagina();
    m_colFilasPagina = std::make_shared<Collection>();
    // The selection kept over a reload must be read to be kept.
    if (m_snapshot) m_snapshot->hasRecord(std::max(m_lngFilaSeleccionada, 1) - 1);
    const int rc = m_snapshot ? m_snapshot->recordsRead() : 0;
    m_window.reset(rc, lngFilasVisibles());
    if (rc == 0) {
        DeshabilitarControlLista();
        return;
    }
    if (m_booRestaurarPaginado) {
        HabilitarControlLista();
        m_booRestaurarPaginado = false;
    }
    // A result smaller than a page is shown whole: the grid gets rc + 1 rows, scrolling is
    // blocked, and the rows and visibility flags are saved, so HabilitarControlLista restores them
    // when a later load pages again.
    if (m_window.layout() == PageWindow::Layout::Unpaged) {
        setScrollBarShown(false);
        m_booPaginado = false;
        m_lngFilasGuardadas = m_lngRows;
        setRows(rc + 1);
        m_booScrollBloqueado = true;
        m_booVisibleSelGuardado = m_booVisibleSel;
        m_booVisibleNRegGuardado = m_booVisibleNReg;
        m_booRestaurarPaginado = true;
    } else {
        setRows(m_window.capacity());
        setScrollBarShown(true);
    }
    m_lngTotalRegistros = rc;
    m_lblNReg[1]->setText(m_snapshot->isComplete() ? QString::number(rc) : QString());
    QScrollBar* bar = scbLista();
    m_booPosicionando = true;
    bar->setRange(0, m_window.maxFirst());
    // Every load starts at the top.
    bar->setValue(0);
    m_booPosicionando = false;

    // A reload to fewer records keeps the selection on a record that exists.
    m_lngFilaSeleccionada = m_window.clampRecord(m_lngFilaSeleccionada <= 0 ? 1 : m_lngFilaSeleccionada);
    // With p_booMover true, the page is placed at the scroll value just set to 0.
    CargarElementos(true, nullptr);
    emit VScroll();
    InicializarColecciones();
    RellenarElemento(m_colElementoAnterior, m_lngFilaSeleccionada - 1);
    RellenarElemento(m_colElementoSiguiente, m_lngFilaSeleccionada + 1);
    RellenarElemento(m_colElementoSeleccionado, m_lngFilaSeleccionada);
    m_grdLista->setFocus();
    // Background reading starts only after the first page is shown.
    m_lectura->start(m_snapshot);
}

void ctrlLista::CargarElementos(bool p_booMover, const CollectionPtr& p_colOrden) {
    // A new order re-opens the list and shows it afresh: its count may differ.
    if (p_colOrden) {
        if (Ordenar(p_colOrden)) MostrarConsulta();
        return;
    }
    paso("CargarElementos", [&] {
        // The window follows the scroll bar when moving, and otherwise goes to the top.
        m_window.setFirst(p_booMover ? scbLista()->value() : 0);
        QScrollBar* bar = scbLista();
        m_booPosicionando = true;
        // The range is only widened here, never shrunk.
        if (bar->maximum() < m_window.maxFirst()) bar->setRange(0, m_window.maxFirst());
        bar->setValue(m_window.first());
        m_booPosicionando = false;
        RellenarGrid();
        emit VScroll();
        const int s = m_lngFilaSeleccionada;
        // With no selection, the top shown record is selected. A shown selection is selected
        // again, and a selection off the page is left as it is.
        if (s <= 0)
            seleccionarRegistro(m_window.first() + 1);
        else if (m_window.isShown(s))
            seleccionarRegistro(s);
    });
}

const ctrlLista::PageRow* ctrlLista::filaPagina(int record) const {
    if (m_pagina.empty()) return nullptr;
    // Page rows hold consecutive records, so the index is the offset from the first one. For
    // example, a page starting at 41 finds record 45 at index 4.
    const int i = record - m_pagina.front().record;
    return i >= 0 && i < static_cast<int>(m_pagina.size()) ? &m_pagina[i] : nullptr;
}

CollectionPtr ctrlLista::colDatos(int n) {
    auto row = std::make_shared<Collection>();
    if (m_snapshot) {
        const QStringList& names = m_snapshot->fieldNames();
        for (int f = 0; f < names.size(); ++f)
            paso("colDatos", [&] { row->add(m_snapshot->value(n - 1, f), names[f]); });
    }
    // The record number is added last, which textosFila relies on when it leaves out the final
    // item.
    paso("colDatos", [&] { row->add(Value(static_cast<std::int32_t>(n)), kClaveRegistro); });
    // Each row built is also collected in m_colFilasPagina.
    if (m_colFilasPagina) m_colFilasPagina->add(Value(row));
    return row;
}

// Cell texts of a record from its row: the items before the record number,
// column by column; column 0 always holds the record's own number.
QStringList ctrlLista::textosFila(int record, const CollectionPtr& row) const {
    QStringList texts;
    texts.reserve(m_lngCols);
    texts << QString::number(record);
    // The trailing record number is left out of the count. For example, three fields plus the
    // number give items 3: columns 1 to 3 take items 1 to 3, and any further columns stay empty.
    const int items = row ? row->count() - 1 : 0;
    for (int c = 1; c < m_lngCols; ++c) {
        if (c > items) {
            texts << QString();
            continue;
        }
        texts << ListFormat::cellText(row->item(c), m_claseColumna[c], m_tipoColumna[c]);
    }
    return texts;
}

QStringList ctrlLista::textosRegistro(int record) const {
    QStringList texts;
    texts << QString::number(record);
    const bool ok = m_snapshot && record >= 1 && m_snapshot->hasRecord(record - 1);
    for (int c = 1; c < m_lngCols; ++c) {
        // Column c shows field c - 1; columns beyond the fields, or a record not read, stay empty.
        if (!ok || c > m_snapshot->fieldCount()) {
            texts << QString();
            continue;
        }
        texts << ListFormat::cellText(m_snapshot->value(record - 1, c - 1), m_claseColumna[c],
                                      m_tipoColumna[c]);
    }
    return texts;
}

// Fills the page for the window: records that stay keep their rows, each
// record entering it is read and shown to the host once.
void ctrlLista::RellenarGrid() {
    std::vector<PageRow> pagina;
    m_colFilasPagina = std::make_shared<Collection>();
    const int first = m_window.first();
    const int last = m_window.last();
    pagina.reserve(std::max(last - first, 0));
    for (int record = first + 1; record <= last; ++record) {
        // A record already on the page reuses its row, so colDatos and BeforeShow are not called
        // for it again.
        if (const PageRow* kept = filaPagina(record)) {
            pagina.push_back(*kept);
            m_colFilasPagina->add(Value(kept->fila));
            continue;
        }
        PageRow pr;
        pr.record = record;
        pr.fila = colDatos(record);
        CollectionPtr mostrada = pr.fila;
        paso("RellenarGrid", [&] {
            // The host may change the row or replace it through mostrada.
            if (BeforeShow) BeforeShow(mostrada);
        });
        // When the host leaves no items, only the record number is shown.
        if (!booColeccionConElementos(mostrada)) {
            pr.texts = textosFila(record, nullptr);
        } else {
            paso("RellenarGrid", [&] { pr.texts = textosFila(record, mostrada); });
            // If building the texts failed and left them empty, the row falls back to the number
            // only.
            if (pr.texts.isEmpty()) pr.texts = textosFila(record, nullptr);
        }
        pagina.push_back(std::move(pr));
    }
    m_pagina = std::move(pagina);
    mostrarPagina();
}

// The grid shows the page: one row per record of it, the marked record's
// row current while the record is on the page. The grid's size does not
// depend on the number of records, so that a result of a million records
// read in steps costs the grid nothing per step.
void ctrlLista::mostrarPagina() {
    const int filas = static_cast<int>(m_pagina.size());
    // The model only grows or shrinks to the page size; then every row is repainted.
    if (filas > m_model->rowCount())
        m_model->appendRecords(filas);
    else if (filas < m_model->rowCount())
        m_model->setRecordCount(filas);
    if (filas > 0) m_model->rowsChanged(0, filas - 1);
    marcarFilaGrid();
}

void ctrlLista::scbLista_Change(int value) {
    // Changes are ignored while scrolling is blocked for an unpaged result, while the control is
    // positioning the bar, and when there is no result.
    if (m_booScrollBloqueado || m_booPosicionando || !m_snapshot) return;
    try {
        m_window.setFirst(value);
        // setFirst clamps, so a value past maxFirst is written back to the bar.
        if (m_window.first() != value) {
            m_booPosicionando = true;
            scbLista()->setValue(m_window.first());
            m_booPosicionando = false;
        }
        RellenarGrid();
        emit VScroll();
    } catch (...) {
        // The flag is cleared on failure, so later scrolls are not ignored.
        m_booPosicionando = false;
    }
}

// Moves the page to a new first record (the view follows the scroll bar).
void ctrlLista::mostrarVentana(int first) {
    // The first record above the current page, or -1 with no page.
    const int antes = m_pagina.empty() ? -1 : m_pagina.front().record - 1;
    m_window.setFirst(first);
    QScrollBar* bar = scbLista();
    m_booPosicionando = true;
    if (bar->maximum() < m_window.maxFirst()) bar->setRange(0, m_window.maxFirst());
    bar->setValue(m_window.first());
    m_booPosicionando = false;
    // The page is rebuilt only when the window moved or there is no page yet.
    if (antes != m_window.first() || m_pagina.empty()) {
        RellenarGrid();
        emit VScroll();
    }
}

void ctrlLista::setScrollBarShown(bool shown) {
    m_grdLista->setVerticalScrollBarPolicy(shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void ctrlLista::DeshabilitarControlLista() {
    paso("DeshabilitarControlLista", [&] {
        m_booRestaurarPaginado = true;
        // Saved once per empty spell: a second empty load must not save the
        // hidden state as the one to come back to.
        if (!m_booVacia) {
            m_booVisibleSelGuardado = m_booVisibleSel;
            m_booVisibleNRegGuardado = m_booVisibleNReg;
        }
        m_booVacia = true;
        m_pagina.clear();
        mostrarPagina();
        // The grid, selection strip, count, buttons and scroll bar are all turned off for an empty
        // result.
        m_grdLista->setEnabled(false);
        setVisibleSel(false);
        setVisibleNReg(false);
        m_booPaginado = false;
        m_cmdBuscar->setEnabled(false);
        m_cmdOrden->setEnabled(false);
        m_cmdImprimirLista->setEnabled(false);
        setScrollBarShown(false);
        HabilitarControlesDependientes(false);
        DesactivarResaltado();
    });
}

void ctrlLista::HabilitarControlLista() {
    paso("HabilitarControlLista", [&] {
        // Restores the rows and visibility flags saved by MostrarConsulta or
        // DeshabilitarControlLista.
        setRows(m_lngFilasGuardadas);
        setFixedRows(m_lngFixedRows);
        m_grdLista->setEnabled(true);
        setVisibleNReg(m_booVisibleNRegGuardado);
        setVisibleSel(m_booVisibleSelGuardado);
        m_booVacia = false;
        m_cmdBuscar->setEnabled(true);
        m_cmdOrden->setEnabled(true);
        m_cmdImprimirLista->setEnabled(true);
        setScrollBarShown(true);
        m_booScrollBloqueado = false;
        m_booPaginado = true;
        HabilitarControlesDependientes(true);
    });
}

void ctrlLista::Clear() {
    paso("Clear", [&] {
        // Empties the shown texts and headers but keeps the page rows and their records.
        for (PageRow& pr : m_pagina)
            for (QString& t : pr.texts)
                t.clear();
        for (int c = 0; c < m_lngCols; ++c)
            m_model->setHeader(c, QString());
        if (!m_pagina.empty()) m_model->rowsChanged(0, static_cast<int>(m_pagina.size()) - 1);
    });
}

void ctrlLista::Terminar() {
    try {
        if (m_frmBuscar) {
            // The pointer is cleared before hiding, so nothing reached during hide() finds the
            // dialog still attached.
            frmListaBuscar* dialogo = m_frmBuscar;
            m_frmBuscar = nullptr;
            dialogo->Estado = frmListaBuscar::kCerrar;
            dialogo->hide();
            dialogo->deleteLater();
        }
    } catch (...) {
    }
    m_booTerminado = true;
    m_lectura->stop();
    m_colClaves.reset();
    m_colElementoAnterior.reset();
    m_colElementoSeleccionado.reset();
    m_colElementoSiguiente.reset();
    m_objFormulario = nullptr;
    m_colControlesDependientes.reset();
    m_colFilasPagina.reset();
    m_pagina.clear();
    m_snapshot.reset();
    // With no records, the window returns to the Empty layout.
    m_window.reset(0, lngFilasVisibles());
    m_registroMarcado = 0;
    mostrarPagina();
}

QString ctrlLista::TextMatrix(int p_lngRow, int p_lngCol) const {
    try {
        // -1 stands for the marked row or column. Row 0 is the header, and grid row r shows window
        // row r - 1.
        if (p_lngRow == -1) p_lngRow = filaMarcada();
        if (p_lngCol == -1) p_lngCol = m_registroMarcado > 0 ? columnaMarcada() : m_lngCol;
        if (p_lngCol < 0 || p_lngCol >= m_lngCols) return QString();
        if (p_lngRow == 0) return m_model->header(p_lngCol);
        const int record = m_window.recordAtRow(p_lngRow - 1);
        if (record == 0) return QString();
        if (const PageRow* pr = filaPagina(record)) return pr->texts.value(p_lngCol);
        return textosRegistro(record).value(p_lngCol);
    } catch (...) {
        return QString();
    }
}

void ctrlLista::setTextMatrix(int p_lngRow, int p_lngCol, const QString& p_strTexto) {
    try {
        if (p_lngRow == -1) p_lngRow = filaMarcada();
        if (p_lngCol == -1) p_lngCol = m_registroMarcado > 0 ? columnaMarcada() : m_lngCol;
        if (p_lngCol < 0 || p_lngCol >= m_lngCols) return;
        if (p_lngRow == 0) {
            m_model->setHeader(p_lngCol, p_strTexto);
            return;
        }
        const int record = m_window.recordAtRow(p_lngRow - 1);
        const PageRow* pr = filaPagina(record);
        if (!pr || p_lngCol >= pr->texts.size()) return;
        // Edits only the page's copy of the texts. When the record leaves the page and comes back,
        // its row is rebuilt from the data.
        const_cast<PageRow*>(pr)->texts[p_lngCol] = p_strTexto;
        const int fila = m_window.rowOf(record);
        // Only the edited row is repainted.
        m_model->rowsChanged(fila, fila);
    } catch (...) {
    }
}

int ctrlLista::lngNumRegistros() const {
    // The count is that of the whole result.
    const_cast<ctrlLista*>(this)->completarLectura();
    return m_snapshot ? m_snapshot->recordCount() : 0;
}

int ctrlLista::lngFilasVisibles() const {
    const int row = std::max(m_lngRowsHeight, 1);
    // With an initial height set, capacityFor is used. Otherwise the list height is divided by the
    // row height and rounded; for example, 2400 / 240 gives 10, and the result is at least 3.
    if (m_lngAltoInicial > 0) return PageWindow::capacityFor(m_lngAltoInicial, row);
    return std::max(static_cast<int>(std::lround(static_cast<double>(m_lngHeightLista) / row)),
                    PageWindow::kMinimumCapacity);
}
