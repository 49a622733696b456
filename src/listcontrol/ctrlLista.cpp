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

namespace {
// A printer, drawn, for desktops without an icon theme.
QIcon iconoImpresora() {
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10)); // the sheet going in
    p.setBrush(QColor(150, 150, 150));
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2); // the body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 19, 16, 10)); // the printed sheet
    p.setPen(QPen(QColor(60, 60, 60), 1));
    for (int y : {22, 25})
        p.drawLine(QPointF(11, y), QPointF(21, y));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 160, 40));
    p.drawEllipse(QPointF(25, 15.5), 1.5, 1.5); // the light
    return QIcon(pix);
}
} // namespace

using namespace ctrlListaComun;

namespace {

// The hourglass while the list loads; restored on every way out.
class CursorEspera {
public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

} // namespace

// ---------------------------------------------------------------- creation

ctrlLista::ctrlLista(QWidget* parent, const ListSettings* settings) : QWidget(parent) {
    m_colClaves = std::make_shared<Collection>();
    m_colElementoAnterior = std::make_shared<Collection>();
    m_colElementoSeleccionado = std::make_shared<Collection>();
    m_colElementoSiguiente = std::make_shared<Collection>();
    m_colControlesDependientes = std::make_shared<Collection>();
    m_colFilasPagina = std::make_shared<Collection>();

    // A result is read at first as far as two pages at least, the rest in
    // steps between the events of the window.
    m_lectura = new ListReader(this);
    m_lectura->onRead = [this] { aplicarLectura(); };
    m_lectura->onFailure = [this](const QString& descripcion) { falloLectura(descripcion); };

    m_model = new ListModel(this);
    m_model->cellText = [this](int row, int column) {
        try {
            const int record = row + 1;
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
    connect(m_grdLista->verticalScrollBar(), &QScrollBar::valueChanged, this, &ctrlLista::scbLista_Change);
    connect(m_grdLista->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ctrlLista::grdLista_Scroll);
    connect(m_grdLista->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { emit Click(); });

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
    if (settings)
        ReadProperties(*settings);
    else
        ReadProperties(ListSettings());
}

ctrlLista::~ctrlLista() {
    disconnect(m_grdLista->verticalScrollBar(), nullptr, this, nullptr);
    disconnect(m_grdLista->horizontalScrollBar(), nullptr, this, nullptr);
    if (!m_booTerminado) Terminar();
}

// ---------------------------------------------------------------- failures

void ctrlLista::MostrarError(const QString& procedimiento, const QString& descripcion) const {
    msgBox(descripcion + QStringLiteral("\nen ctrlLista.") + procedimiento + QStringLiteral(".\n"),
           Msg::Information, QStringLiteral("Error"));
}

// ---------------------------------------------------------------- definition

CollectionPtr ctrlLista::colObtenerDefinicion(const QString& p_strNombre, const QString& p_strTabla,
                                              QStringList& keys) {
    keys.clear();
    try {
        if (!m_BDRead) sinObjeto();
        const QString tabla = Database::checkedIdentifier(p_strTabla);
        // Rows of equal position keep the order in which they were written.
        const auto snap = ListSnapshot::open(
            *m_BDRead,
            QStringLiteral("SELECT * FROM [%1] WHERE dgNombre = ? ORDER BY dgPosicion, rowid").arg(tabla),
            {Value(p_strNombre)});
        const CollectionPtr rows = colVolcarRecordset(*snap, -1);
        if (!rows) sinObjeto();
        auto result = std::make_shared<Collection>();
        int i = 0;
        for (const auto& entry : rows->entries()) {
            ++i;
            auto d = std::make_shared<clsControlLista>();
            d->setColPropiedades(entry->value.as<Collection>());
            d->m_booCabecera = d->lngPropiedad(QStringLiteral("dgPosicion")) == 0;
            d->m_intIndex = i;
            d->m_strAlineacion = d->strPropiedad(QStringLiteral("dgAlineacion"));
            const int maxLong = d->intPropiedad(QStringLiteral("dgMaxLong"));
            d->m_intMaxLong = maxLong > 0 ? maxLong : 0;
            d->m_lngAncho = d->lngPropiedad(QStringLiteral("dgAncho"));
            d->m_strOrigenDato = d->strPropiedad(QStringLiteral("dgOrigenDato"));
            d->m_strTipoDato = d->strPropiedad(QStringLiteral("dgTipoDato"));
            d->m_strTabla = d->strPropiedad(QStringLiteral("dgTabla"));
            d->m_booEsClave = d->strPropiedad(QStringLiteral("dgClave")).toUpper() == QLatin1String("X");
            if (d->m_booEsClave) keys << d->m_strOrigenDato;
            d->m_strEtiqueta = d->strPropiedad(QStringLiteral("dgTexto") + m_strSufijoIdioma);
            result->add(Value(d), booEnBlanco(d->m_strOrigenDato) ? QString() : d->m_strOrigenDato);
        }
        return result;
    } catch (...) {
        msgBox(describeException(std::current_exception()), Msg::OkOnly, kTituloAplicacion);
        keys.clear();
        return nullptr;
    }
}

void ctrlLista::ConfigurarLista(const QString& p_strNombre, const QString& p_strDefGListasTabla) {
    try {
        // Each configuration starts its keys afresh.
        m_colClaves = std::make_shared<Collection>();
        QStringList keys;
        const CollectionPtr definicion = colObtenerDefinicion(p_strNombre, p_strDefGListasTabla, keys);
        m_strNombreLista = p_strNombre;
        if (!definicion) sinObjeto();
        setCols(definicion->count() + 1);
        setColWidth(0, 0);
        m_lngAnchoTotal = 0;
        int c = 0;
        for (const auto& entry : definicion->entries()) {
            ++c;
            const auto d = entry->value.as<clsControlLista>();
            if (d->lngAncho() >= 0) {
                setColWidth(c, d->lngAncho());
                m_lngAnchoTotal += ColWidth(c);
            }
            if (d->lngAncho() > 0) {
                if (booEnBlanco(d->strAlineacion())) {
                    if (d->booTexto())
                        setColAlignment(c, 1);
                    else if (d->booFecha())
                        setColAlignment(c, 4);
                    else if (d->booNumerico())
                        setColAlignment(c, 7);
                } else {
                    setColAlignment(c, AlinearColumna(d->strAlineacion()).toInt());
                }
            }
        }
        for (const QString& k : keys)
            m_colClaves->add(Value(k));
        setDefinicion(definicion);
        PonerCabeceras();
    } catch (...) {
        msgBox(QStringLiteral("Error en la configuración de la lista: ") + p_strNombre, Msg::OkOnly,
               kTituloAplicacion);
    }
}

void ctrlLista::PonerCabeceras() {
    if (!m_Definicion) {
        msgBox(QStringLiteral("Falta establecer la propiedad Definición del Grid."), Msg::OkOnly,
               QStringLiteral("Atención"));
        return;
    }
    for (const auto& entry : m_Definicion->entries()) {
        const auto d = entry->value.as<clsControlLista>();
        m_model->setHeader(d->intIndex(), d->strEtiqueta());
    }
}

void ctrlLista::setDefinicion(const CollectionPtr& definition) {
    m_Definicion = definition;
    refreshColumnTypes();
}

// Type class and code of each grid column, so that a page fill does not
// look them up per cell.
void ctrlLista::refreshColumnTypes() {
    m_claseColumna.assign(std::max(m_lngCols, 1), 0);
    m_tipoColumna.assign(std::max(m_lngCols, 1), QString());
    if (!m_Definicion) return;
    try {
        for (int c = 1; c < m_lngCols && c <= m_Definicion->count(); ++c) {
            const auto d = m_Definicion->objectAt<clsControlLista>(c);
            m_claseColumna[c] = booTipo(d->strOrigenDato());
            m_tipoColumna[c] = d->strTipoDato();
        }
    } catch (...) {
        // A definition that is no column definition formats its cells as text.
    }
}

int ctrlLista::booTipo(const QString& p_strCampo) const {
    try {
        if (!m_Definicion) return 0;
        for (const auto& entry : m_Definicion->entries()) {
            const auto d = entry->value.as<clsControlLista>();
            if (d->strOrigenDato() != p_strCampo) continue;
            clsControlLista tipo;
            tipo.m_strTipoDato = d->strTipoDato();
            if (tipo.booFecha()) return 2;
            if (tipo.booImporte()) return 3;
            if (tipo.booPorcentaje()) return 4;
            if (tipo.booNumerico()) return 1;
            return 0;
        }
    } catch (...) {
        MostrarError(QStringLiteral("booTipo"), describeException(std::current_exception()));
    }
    return 0;
}

QString ctrlLista::ValidarTipo(const QString& p_strCampo, const QString& p_strValor) const {
    switch (booTipo(p_strCampo)) {
    case 2:
        return QLatin1Char('#') + p_strValor + QLatin1Char('#');
    case 1:
    case 3:
    case 4:
        return p_strValor;
    default: {
        QString v = p_strValor;
        v.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + v + QLatin1Char('\'');
    }
    }
}

QString ctrlLista::AlinearColumna(const QString& p_strCodigo) {
    if (p_strCodigo == QLatin1String("I")) return QStringLiteral("1");
    if (p_strCodigo == QLatin1String("D")) return QStringLiteral("7");
    return QStringLiteral("4");
}

bool ctrlLista::booEnBlanco(const QString& text) {
    return trimBlanks(text).isEmpty();
}

bool ctrlLista::booColeccionConElementos(const CollectionPtr& col) {
    return col && col->count() > 0;
}

bool ctrlLista::booColeccionVacia(const CollectionPtr& col) {
    return !col || col->count() == 0;
}

void ctrlLista::OcultarColumna(int p_lngColumna, bool p_booVaciarTextoColumna) {
    paso("OcultarColumna", [&] {
        if (p_lngColumna < 0 || p_lngColumna >= m_lngCols)
            throw RuntimeError(QStringLiteral("Subíndice fuera del intervalo"), 9);
        if (p_booVaciarTextoColumna) {
            m_model->setAlignment(p_lngColumna, 7);
            // The cells of the page hold a blank until the page is written again.
            for (PageRow& pr : m_pagina)
                if (p_lngColumna < pr.texts.size()) pr.texts[p_lngColumna] = QStringLiteral(" ");
            if (!m_pagina.empty())
                m_model->rowsChanged(m_pagina.front().record - 1, m_pagina.back().record - 1);
        }
        // Only the list grid: the selection strip keeps the column.
        m_grdLista->horizontalHeader()->resizeSection(p_lngColumna, 0);
        AjustarBarrasDesplazamiento();
    });
}

// ---------------------------------------------------------------- query

QString ctrlLista::strGenerarSelect() const {
    if (booColeccionVacia(m_Definicion))
        throw RuntimeError(QStringLiteral("La lista no tiene columnas"), 3001);
    QStringList campos;
    QStringList tablas;
    for (const auto& entry : m_Definicion->entries()) {
        const auto d = entry->value.as<clsControlLista>();
        const QString tabla = Database::checkedIdentifier(d->strTabla());
        const QString campo = Database::checkedIdentifier(d->strOrigenDato());
        // The alias keeps the result's field names those of the definition.
        campos << QStringLiteral("[%1].[%2] AS [%2]").arg(tabla, campo);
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
        const QString campo = Database::checkedIdentifier(trimBlanks(item->item(1).toText()));
        const QString sentido = trimBlanks(item->item(2).toText()).toUpper();
        if (sentido != QLatin1String("ASC") && sentido != QLatin1String("DESC"))
            throw RuntimeError(QStringLiteral("Orden no válido: '%1'").arg(sentido), 3075);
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
    if (!m_BDWrite) sinObjeto();
    QString sql = m_strSQLSelect;
    if (!booEnBlanco(m_strSQLWhere)) sql += QStringLiteral(" where ") + m_strSQLWhere;
    if (colOrden && colOrden->count() > 0) sql += QStringLiteral(" order by ") + strClausulaOrden(colOrden);
    ListSnapshot::reserveSortMemory(*m_BDWrite, ListSnapshot::kListSortMemoryKiB);
    return ListSnapshot::openPartial(m_BDWrite, sql,
                                     std::max(ListReader::kFirstRecords, 2 * lngFilasVisibles()));
}

bool ctrlLista::leerHasta(int registros) {
    // Also reports a failure of a read on demand made before.
    return m_lectura->readUpTo(m_snapshot, registros);
}

bool ctrlLista::completarLectura() {
    return leerHasta(INT32_MAX);
}

// The records read so far join the page's arithmetic, the grid and the
// scroll range; the count is shown once the whole result is read.
void ctrlLista::aplicarLectura() {
    if (!m_snapshot) return;
    const int n = m_snapshot->recordsRead();
    if (n > m_window.recordCount() && m_window.layout() == PageWindow::Layout::Paged) {
        m_window.grow(n);
        m_model->appendRecords(n);
        m_lngTotalRegistros = n;
        QScrollBar* bar = scbLista();
        m_booPosicionando = true;
        bar->setRange(0, m_window.maxFirst());
        bar->setValue(m_window.first());
        m_booPosicionando = false;
    }
    if (m_snapshot->isComplete()) m_lblNReg[1]->setText(QString::number(m_window.recordCount()));
}

// A read that failed part-way shows no records: the ones read are not the result.
void ctrlLista::falloLectura(const QString& descripcion) {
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
        for (int r = 0; r < snapshot.recordCount() && (lngMaximo == -1 || r < lngMaximo); ++r) {
            auto row = std::make_shared<Collection>();
            for (int f = 0; f < names.size(); ++f)
                row->add(snapshot.value(r, f), names[f]);
            row->add(Value(static_cast<std::int32_t>(r + 1)), kClaveRegistro);
            rows->add(Value(row));
        }
        return rows;
    } catch (...) {
        return nullptr;
    }
}

void ctrlLista::CargarDatos() {
    CursorEspera espera;
    ListSnapshotPtr snap;
    try {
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
    m_lectura->stop();
    m_pagina.clear();
    m_colFilasPagina = std::make_shared<Collection>();
    // The selection kept over a reload must be read to be kept.
    if (m_snapshot) m_snapshot->hasRecord(std::max(m_lngFilaSeleccionada, 1) - 1);
    const int rc = m_snapshot ? m_snapshot->recordsRead() : 0;
    m_window.reset(rc, lngFilasVisibles());
    m_model->setRecordCount(rc);
    if (rc == 0) {
        DeshabilitarControlLista();
        return;
    }
    if (m_booRestaurarPaginado) {
        HabilitarControlLista();
        m_booRestaurarPaginado = false;
    }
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
    bar->setValue(0);
    m_booPosicionando = false;

    // A reload to fewer records keeps the selection on a record that exists.
    m_lngFilaSeleccionada = m_window.clampRecord(m_lngFilaSeleccionada <= 0 ? 1 : m_lngFilaSeleccionada);
    CargarElementos(true, nullptr);
    emit VScroll();
    InicializarColecciones();
    RellenarElemento(m_colElementoAnterior, m_lngFilaSeleccionada - 1);
    RellenarElemento(m_colElementoSiguiente, m_lngFilaSeleccionada + 1);
    RellenarElemento(m_colElementoSeleccionado, m_lngFilaSeleccionada);
    m_grdLista->setFocus();
    m_lectura->start(m_snapshot);
}

void ctrlLista::CargarElementos(bool p_booMover, const CollectionPtr& p_colOrden) {
    // A new order re-opens the list and shows it afresh: its count may differ.
    if (p_colOrden) {
        if (Ordenar(p_colOrden)) MostrarConsulta();
        return;
    }
    paso("CargarElementos", [&] {
        m_window.setFirst(p_booMover ? scbLista()->value() : 0);
        QScrollBar* bar = scbLista();
        m_booPosicionando = true;
        if (bar->maximum() < m_window.maxFirst()) bar->setRange(0, m_window.maxFirst());
        bar->setValue(m_window.first());
        m_booPosicionando = false;
        RellenarGrid();
        emit VScroll();
        const int s = m_lngFilaSeleccionada;
        if (s <= 0)
            seleccionarRegistro(m_window.first() + 1);
        else if (m_window.isShown(s))
            seleccionarRegistro(s);
    });
}

const ctrlLista::PageRow* ctrlLista::filaPagina(int record) const {
    if (m_pagina.empty()) return nullptr;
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
    paso("colDatos", [&] { row->add(Value(static_cast<std::int32_t>(n)), kClaveRegistro); });
    if (m_colFilasPagina) m_colFilasPagina->add(Value(row));
    return row;
}

// Cell texts of a record from its row: the items before the record number,
// column by column; column 0 always holds the record's own number.
QStringList ctrlLista::textosFila(int record, const CollectionPtr& row) const {
    QStringList texts;
    texts.reserve(m_lngCols);
    texts << QString::number(record);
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
            if (BeforeShow) BeforeShow(mostrada);
        });
        if (!booColeccionConElementos(mostrada)) {
            pr.texts = textosFila(record, nullptr);
        } else {
            paso("RellenarGrid", [&] { pr.texts = textosFila(record, mostrada); });
            if (pr.texts.isEmpty()) pr.texts = textosFila(record, nullptr);
        }
        pagina.push_back(std::move(pr));
    }
    m_pagina = std::move(pagina);
    if (last > first) m_model->rowsChanged(first, last - 1);
}

void ctrlLista::scbLista_Change(int value) {
    if (m_booScrollBloqueado || m_booPosicionando || !m_snapshot) return;
    try {
        m_window.setFirst(value);
        if (m_window.first() != value) {
            m_booPosicionando = true;
            scbLista()->setValue(m_window.first());
            m_booPosicionando = false;
        }
        RellenarGrid();
        emit VScroll();
    } catch (...) {
        m_booPosicionando = false;
    }
}

// Moves the page to a new first record (the view follows the scroll bar).
void ctrlLista::mostrarVentana(int first) {
    const int antes = m_pagina.empty() ? -1 : m_pagina.front().record - 1;
    m_window.setFirst(first);
    QScrollBar* bar = scbLista();
    m_booPosicionando = true;
    if (bar->maximum() < m_window.maxFirst()) bar->setRange(0, m_window.maxFirst());
    bar->setValue(m_window.first());
    m_booPosicionando = false;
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
        for (PageRow& pr : m_pagina)
            for (QString& t : pr.texts)
                t.clear();
        for (int c = 0; c < m_lngCols; ++c)
            m_model->setHeader(c, QString());
        if (!m_pagina.empty()) m_model->rowsChanged(m_pagina.front().record - 1, m_pagina.back().record - 1);
    });
}

void ctrlLista::Terminar() {
    try {
        if (m_frmBuscar) {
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
    m_window.reset(0, lngFilasVisibles());
    m_model->setRecordCount(0);
}

QString ctrlLista::TextMatrix(int p_lngRow, int p_lngCol) const {
    try {
        const QModelIndex current = m_grdLista->currentIndex();
        if (p_lngRow == -1) p_lngRow = current.isValid() ? current.row() - m_window.first() + 1 : 0;
        if (p_lngCol == -1) p_lngCol = current.isValid() ? current.column() : m_lngCol;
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
        const QModelIndex current = m_grdLista->currentIndex();
        if (p_lngRow == -1) p_lngRow = current.isValid() ? current.row() - m_window.first() + 1 : 0;
        if (p_lngCol == -1) p_lngCol = current.isValid() ? current.column() : m_lngCol;
        if (p_lngCol < 0 || p_lngCol >= m_lngCols) return;
        if (p_lngRow == 0) {
            m_model->setHeader(p_lngCol, p_strTexto);
            return;
        }
        const int record = m_window.recordAtRow(p_lngRow - 1);
        const PageRow* pr = filaPagina(record);
        if (!pr || p_lngCol >= pr->texts.size()) return;
        const_cast<PageRow*>(pr)->texts[p_lngCol] = p_strTexto;
        m_model->rowsChanged(record - 1, record - 1);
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
    if (m_lngAltoInicial > 0) return PageWindow::capacityFor(m_lngAltoInicial, row);
    return std::max(static_cast<int>(std::lround(static_cast<double>(m_lngHeightLista) / row)),
                    PageWindow::kMinimumCapacity);
}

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
    const QModelIndex current = m_grdLista->currentIndex();
    const int column = current.isValid() ? current.column() : std::min(1, m_lngCols - 1);
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (m_grdLista->selectionSpread() == 1)
        flags |= QItemSelectionModel::Rows;
    else if (m_grdLista->selectionSpread() == 2)
        flags |= QItemSelectionModel::Columns;
    m_grdLista->selectionModel()->setCurrentIndex(m_model->index(record - 1, std::max(column, 0)), flags);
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

// ---------------------------------------------------------------- search

QString ctrlLista::intBuscarCadena(QString& p_strBuscada, QString& p_strValor, int p_intCoincidir) {
    try {
        p_strBuscada = trimBlanks(p_strBuscada).toUpper();
        p_strValor = trimBlanks(p_strValor).toUpper();
        switch (p_intCoincidir) {
        case 0:
            if (p_strValor.isEmpty()) return QStringLiteral("0");
            return QString::number(p_strValor.indexOf(p_strBuscada, 0, Qt::CaseInsensitive) + 1);
        case 1:
            return p_strValor == p_strBuscada ? QStringLiteral("1") : QStringLiteral("0");
        case 2:
            return !p_strValor.isEmpty() && p_strValor.indexOf(p_strBuscada, 0, Qt::CaseInsensitive) == 0
                       ? QStringLiteral("1")
                       : QStringLiteral("0");
        default:
            return QStringLiteral("0");
        }
    } catch (...) {
        msgBox(describeException(std::current_exception()) +
                   QStringLiteral("\nen ctrlLista.intBuscarCadena.\n"),
               Msg::Information, QStringLiteral("Error"));
        return QStringLiteral("0");
    }
}

void ctrlLista::cmdBuscar_Click() {
    try {
        // The dialog is modal: while it is open the button cannot be pressed again.
        if (m_frmBuscar) return;
        auto* dialogo = new frmListaBuscar(this);
        dialogo->strTextoBusqueda = m_strUltimaBusqueda;
        dialogo->intIndexCampo = m_intUltimoCampo;
        dialogo->intIndexCoincidir = m_intUltimoCoincidir;
        dialogo->colCampos = m_Definicion;
        for (int c = 1; c < m_lngCols; ++c)
            if (m_grdLista->horizontalHeader()->sectionSize(c) <= 0) dialogo->colCamposOcultos << c - 1;
        dialogo->intIdioma = m_intDesplazamientoIdioma;
        m_lngPosicionEncontrada = 0;
        dialogo->Form_Load();
        connect(dialogo, &frmListaBuscar::peticion, this, &ctrlLista::frmBuscar_Peticion);
        m_frmBuscar = dialogo;
        dialogo->show();
    } catch (...) {
    }
}

// The dialog asked for a search or for its close.
void ctrlLista::frmBuscar_Peticion() {
    frmListaBuscar* dialogo = m_frmBuscar;
    if (!dialogo) return;
    try {
        const int estado = dialogo->Estado;
        // Kept trimmed and upper-cased, and so shown the next time.
        m_strUltimaBusqueda = trimBlanks(dialogo->strTextoBusqueda).toUpper();
        m_intUltimoCampo = dialogo->intIndexCampo;
        m_intUltimoCoincidir = dialogo->intIndexCoincidir;
        if (estado == frmListaBuscar::kCerrar) {
            m_frmBuscar = nullptr;
            dialogo->hide();
            dialogo->deleteLater();
            return;
        }
        if (estado != frmListaBuscar::kBuscarPrimero && estado != frmListaBuscar::kBuscarSiguiente) return;
        QString campo;
        if (m_Definicion && m_intUltimoCampo >= 0 && m_intUltimoCampo < m_Definicion->count())
            campo = m_Definicion->objectAt<clsControlLista>(m_intUltimoCampo + 1)->strOrigenDato();
        Buscar(m_strUltimaBusqueda, campo, m_intUltimoCoincidir, estado == frmListaBuscar::kBuscarSiguiente);
        dialogo->Estado = frmListaBuscar::kEsperando;
        dialogo->activateWindow();
        dialogo->txtBuscar->setFocus();
    } catch (...) {
    }
}

namespace {
// A cell as the search reads it: numbers with a decimal comma, dates as
// day/month/year, texts as they are.
QString textoParaBuscar(QStringView celda, int clase) {
    QString texto = celda.toString();
    if (clase == 1 || clase == 3 || clase == 4) {
        texto.replace(QLatin1Char('.'), QLatin1Char(','));
    } else if (clase == 2) {
        const QDate fecha = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
        if (fecha.isValid() && texto.size() == 10) texto = fecha.toString(QStringLiteral("dd/MM/yyyy"));
    }
    return texto;
}
} // namespace

// Looks for the text in one column of every record of the list, in the list's
// order: from the first record, or for the next match from the record after
// the selected one (which is the last match while the dialog is open). The
// record found is selected and shown at the top of the page; nothing found
// changes nothing.
void ctrlLista::Buscar(const QString& p_strTexto, const QString& p_strCampo, int p_intCoincidir,
                       bool p_booSiguiente) {
    try {
        if (!m_snapshot || !completarLectura()) return;
        const int campo = m_snapshot->fieldIndex(p_strCampo);
        if (campo < 0) throw RuntimeError(QStringLiteral("Elemento no encontrado en esta colección"), 3265);
        const int clase = booTipo(p_strCampo);
        const int total = m_snapshot->recordCount();
        int desde = p_booSiguiente ? std::max(m_lngFilaSeleccionada, 0) : 0;
        for (int r = desde; r < total; ++r) {
            QString buscada = p_strTexto;
            QString valor =
                m_snapshot->isNull(r, campo) ? QString() : textoParaBuscar(m_snapshot->text(r, campo), clase);
            if (intBuscarCadena(buscada, valor, p_intCoincidir).toInt() <= 0) continue;
            const int registro = r + 1;
            m_lngPosicionEncontrada = r;
            m_window.placeFor(registro, 0);
            mostrarVentana(m_window.first());
            seleccionarRegistro(registro);
            return;
        }
    } catch (...) {
        MostrarError(QStringLiteral("Buscar"), describeException(std::current_exception()));
    }
}

// ---------------------------------------------------------------- printing

void ctrlLista::cmdImprimirLista_Click() {
    try {
        if (BeforePrint) BeforePrint();
    } catch (...) {
        MostrarError(QStringLiteral("cmdImprimirLista_Click"), describeException(std::current_exception()));
    }
    if (!m_snapshot || !completarLectura()) return;
    if (m_snapshot->recordCount() > 500) {
        int respuesta = Msg::No;
        try {
            respuesta =
                msgBox(ListTexts::load(119 + m_intDesplazamientoIdioma), Msg::YesNo, kTituloAplicacion);
        } catch (...) {
            return;
        }
        if (respuesta != Msg::Yes) return;
    }
    // The print job is named after the listing's title.
    QString documento = kTituloAplicacion;
    if (!booEnBlanco(m_strTituloImpresion))
        documento = m_strTituloImpresion;
    else if (!booEnBlanco(m_strSubTituloImpresion))
        documento = m_strSubTituloImpresion;
    try {
        ImprimirLista(documento);
    } catch (...) {
        MostrarError(QStringLiteral("cmdImprimirLista_Click"), describeException(std::current_exception()));
    }
}

// Prints every record of the result: the printer is made ready first, so a
// missing or failing one is reported before any work and nothing is said
// to have printed.
void ctrlLista::ImprimirLista(const QString& documento) {
    CursorEspera espera;
    const std::shared_ptr<ListPrinter> impresora =
        m_impresora ? m_impresora : std::make_shared<QtListPrinter>();
    QString error;
    switch (impresora->begin(documento, m_lngTipoImpresion == 0, m_intTamanoFuenteImpresion, error)) {
    case ListPrinter::Inicio::Cancelado:
        return;
    case ListPrinter::Inicio::Fallo:
        MostrarError(QStringLiteral("cmdImprimirLista_Click"), error);
        return;
    case ListPrinter::Inicio::Listo:
        break;
    }

    std::vector<ListPrint::Columna> columnas;
    if (m_Definicion) {
        int i = 0;
        for (const auto& entry : m_Definicion->entries()) {
            ++i;
            const auto d = entry->value.as<clsControlLista>();
            ListPrint::Columna c;
            c.etiqueta = d->strEtiqueta();
            c.origen = d->strOrigenDato();
            c.clase = booTipo(d->strOrigenDato());
            c.tipoDato = d->strTipoDato();
            c.maxLong = d->intMaxLong();
            c.visible = ColWidth(i) > 0;
            c.alineacion = ColAlignment(i);
            columnas.push_back(c);
        }
    }
    ListPrint::Titulos titulos;
    titulos.titulo = m_strTituloImpresion;
    titulos.subtitulo = m_strSubTituloImpresion;
    titulos.modelo = m_strTituloModelo;
    titulos.desplazamientoIdioma = m_intDesplazamientoIdioma;
    titulos.momento = m_reloj ? m_reloj() : QDateTime::currentDateTime();
    ListPrint::Composer listado(std::move(columnas), m_colTotalesImpresion, titulos);

    QString fallo;
    const QStringList& nombres = m_snapshot->fieldNames();
    for (int r = 0; r < m_snapshot->recordCount(); ++r) {
        auto fila = std::make_shared<Collection>();
        for (int f = 0; f < nombres.size(); ++f)
            fila->add(m_snapshot->value(r, f), nombres[f]);
        fila->add(Value(static_cast<std::int32_t>(r + 1)), kClaveRegistro);
        CollectionPtr mostrada = fila;
        try {
            if (BeforeShow) BeforeShow(mostrada);
        } catch (...) {
            if (fallo.isEmpty()) fallo = describeException(std::current_exception());
        }
        listado.agregarFila(mostrada);
    }
    // One report for the whole printout, however many cells failed.
    if (fallo.isEmpty()) fallo = listado.error();
    if (!fallo.isEmpty()) msgBox(fallo, Msg::Information, QStringLiteral("Cargar Grid"));

    for (const ListPrint::Linea& l : listado.lineas())
        impresora->line(l.negrita, l.texto);
    if (!impresora->end(error)) MostrarError(QStringLiteral("cmdImprimirLista_Click"), error);
}

// ---------------------------------------------------------------- host controls

void ctrlLista::AddControlDependiente(const QString& p_strNombre, int p_intIndex) {
    try {
        if (!m_colControlesDependientes) return;
        auto item = std::make_shared<Collection>();
        item->add(Value(p_strNombre), QStringLiteral("NOMBRE"));
        item->add(Value(static_cast<std::int32_t>(p_intIndex)), QStringLiteral("INDEX"));
        m_colControlesDependientes->add(Value(item));
    } catch (...) {
    }
}

void ctrlLista::HabilitarControlesDependientes(bool flag) {
    if (!m_colControlesDependientes || !m_objFormulario) return;
    const QList<QWidget*> controls = m_objFormulario->findChildren<QWidget*>();
    for (const auto& entry : m_colControlesDependientes->entries()) {
        try {
            const auto item = entry->value.as<Collection>();
            const QString nombre = item->text(QStringLiteral("NOMBRE"));
            const int index = item->item(QStringLiteral("INDEX")).toInt();
            // A member of a control group is named group + "_" + index ("Cmd_1"),
            // or carries the group's name and an "Index" property.
            const QString miembro = nombre + QLatin1Char('_') + QString::number(index);
            for (QWidget* w : controls) {
                if (w->objectName().compare(miembro, Qt::CaseInsensitive) == 0) {
                    w->setEnabled(flag);
                    continue;
                }
                if (w->objectName().compare(nombre, Qt::CaseInsensitive) != 0) continue;
                QVariant i = w->property("Index");
                if (!i.isValid()) i = w->property("index");
                if (i.isValid() && i.toInt() == index) w->setEnabled(flag);
            }
        } catch (...) {
        }
    }
}
