/*
 * Implements the control's properties. Each setter stores its value in a member, applies it to the
 * grid, the selection grid, the scroll bar or the toolbar, and announces the change through
 * marcar, which emits PropertyChanged. Sizes are held in twips and turned into pixels at the
 * horizontal logical DPI. aplicarGeometria recomputes the size of every part from these twips, and
 * AjustarBarrasDesplazamiento switches the horizontal bar on or off by the total width of the
 * columns. The propiedades table ties each stored setting to its default, getter and setter, and
 * drives ReadProperties, WriteProperties and InitProperties.
 */
#include "ctrlLista.h"
#include "ctrlListaComun.h"

#include "ListTexts.h"
#include "ListView.h"
#include "components/impl/grid/ListModel.h"

#include "core/Geometry.h"
#include "core/Text.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>

using namespace ctrlListaComun;

namespace {

// The desktop colour of a stored colour value.
QColor colorDe(quint32 value) {
    // With the top bit set, the low byte picks a palette role, and any byte not listed gives the
    // window colour. Otherwise the low three bytes are red, green and blue, so 0x00FF8000 gives
    // red 0, green 128 and blue 255.
    if (value & 0x80000000u) {
        const QPalette pal = QApplication::palette();
        switch (value & 0xFFu) {
        case 5:
            return pal.color(QPalette::Base);
        case 8:
            return pal.color(QPalette::Text);
        case 13:
            return pal.color(QPalette::Highlight);
        case 14:
            return pal.color(QPalette::HighlightedText);
        case 15:
            return pal.color(QPalette::Button);
        case 16:
            return pal.color(QPalette::Dark);
        case 17:
            return pal.color(QPalette::Disabled, QPalette::Text);
        case 18:
            return pal.color(QPalette::ButtonText);
        case 20:
            return pal.color(QPalette::Light);
        case 21:
            return pal.color(QPalette::Shadow);
        case 22:
            return pal.color(QPalette::Midlight);
        case 23:
            return pal.color(QPalette::ToolTipText);
        case 24:
            return pal.color(QPalette::ToolTipBase);
        case 6:
            return pal.color(QPalette::Dark);
        case 7:
        case 9:
            return pal.color(QPalette::WindowText);
        default:
            return pal.color(QPalette::Window);
        }
    }
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

// setMousePointer handles 0 itself by unsetting the cursor; any value not listed here gives the
// arrow.
Qt::CursorShape formaCursor(int pointer) {
    switch (pointer) {
    case 1:
        return Qt::ArrowCursor;
    case 2:
        return Qt::CrossCursor;
    case 3:
        return Qt::IBeamCursor;
    case 5:
    case 15:
        return Qt::SizeAllCursor;
    case 6:
        return Qt::SizeBDiagCursor;
    case 7:
        return Qt::SizeVerCursor;
    case 8:
        return Qt::SizeFDiagCursor;
    case 9:
        return Qt::SizeHorCursor;
    case 10:
        return Qt::UpArrowCursor;
    case 11:
        return Qt::WaitCursor;
    case 12:
        return Qt::ForbiddenCursor;
    case 13:
        return Qt::BusyCursor;
    case 14:
        return Qt::WhatsThisCursor;
    default:
        return Qt::ArrowCursor;
    }
}

int aEntero(const QVariant& v, bool& ok) {
    // ok is false only when neither the variant nor its trimmed text reads as an integer. For
    // example, " 12 " gives 12, and "abc" gives 0 with ok false.
    const int n = v.toInt(&ok);
    if (ok) return n;
    // Values kept as text by the host.
    return trimBlanks(v.toString()).toInt(&ok);
}

} // namespace

// ---------------------------------------------------------------- properties

void ctrlLista::marcar(const QString& name) {
    emit PropertyChanged(name);
}

int ctrlLista::pixels(int twipsValue) const {
    // Both conversions use the horizontal logical DPI, for heights as well as widths.
    return twipsToPixels(twipsValue, logicalDpiX());
}

int ctrlLista::twips(int pixelsValue) const {
    return pixelsToTwips(pixelsValue, logicalDpiX());
}

void ctrlLista::setSmallChange(int value) {
    m_intSmallChange = value;
    // The member keeps the value as given, while the bar's step is at least 1; for example, 0 is
    // stored as 0 but the bar steps by 1.
    scbLista()->setSingleStep(std::max(value, 1));
    marcar(QStringLiteral("SmallChange"));
}

void ctrlLista::setSelectionMode(int value) {
    m_lngSelectionMode = value;
    // Only 0 to 2 reach the grid; other values are stored and reported but change nothing on
    // screen. The selected row is marked again so it is drawn with the new selection spread.
    if (value >= 0 && value <= 2) {
        m_grdLista->setSelectionSpread(value);
        if (m_lngFilaSeleccionada > 0 && m_window.isShown(m_lngFilaSeleccionada))
            marcarSeleccionGrid(m_lngFilaSeleccionada);
    }
    marcar(QStringLiteral("SelectionMode"));
}

void ctrlLista::setScrollBars(int value) {
    m_lngScrollBars = value;
    // Both the requested and the effective setting are set here; AjustarBarrasDesplazamiento may
    // later change only the effective one.
    m_lngBarrasGrid = value;
    aplicarGeometria();
    marcar(QStringLiteral("ScrollBars"));
}

void ctrlLista::setRowsHeight(int twipsValue) {
    // A row of at least one pixel keeps the page arithmetic whole.
    twipsValue = std::max(twipsValue, 15);
    // Geometry is reapplied even when the height is unchanged, which setRows relies on; only a
    // real change is reported.
    const bool cambia = twipsValue != m_lngRowsHeight;
    m_lngRowsHeight = twipsValue;
    aplicarGeometria();
    if (cambia) marcar(QStringLiteral("RowsHeight"));
}

// Rows have one common height, so that a page always holds the same records.
int ctrlLista::RowHeight(int p_lngIndex) const {
    if (p_lngIndex < 0) return 0;
    // Every index from 0 up gets the same value: the stored height rounded through whole pixels,
    // so it may differ slightly from m_lngRowsHeight.
    return twips(pixels(m_lngRowsHeight));
}

// Per-row heights are not kept, so this does nothing.
void ctrlLista::setRowHeight(int, int) {}

void ctrlLista::setMousePointer(int value) {
    m_intMousePointer = value;
    if (value == 0)
        unsetCursor();
    else
        setCursor(formaCursor(value));
    marcar(QStringLiteral("MousePointer"));
}

void ctrlLista::setLargeChange(int value) {
    m_intLargeChange = value;
    // setRows also sets the page step, so whichever of the two runs last decides it.
    scbLista()->setPageStep(std::max(value, 1));
    marcar(QStringLiteral("LargeChange"));
}

void ctrlLista::setIndex(int value) {
    m_intIndex = value;
    marcar(QStringLiteral("index"));
}

void ctrlLista::setHighLight(int value) {
    m_lngHighLight = value;
    // Values outside 0 to 2 are stored and reported but not applied.
    if (value >= 0 && value <= 2) m_grdLista->setHighlight(value);
    marcar(QStringLiteral("HighLight"));
}

void ctrlLista::setForeColorSel(quint32 colour) {
    m_colores[0] = colour;
    aplicarColores();
    marcar(QStringLiteral("ForeColorSel"));
}
void ctrlLista::setForeColorFixed(quint32 colour) {
    m_colores[1] = colour;
    aplicarColores();
    marcar(QStringLiteral("ForeColorFixed"));
}
void ctrlLista::setForeColor(quint32 colour) {
    m_colores[2] = colour;
    aplicarColores();
    marcar(QStringLiteral("ForeColor"));
}
void ctrlLista::setBackColorSel(quint32 colour) {
    m_colores[3] = colour;
    aplicarColores();
    marcar(QStringLiteral("BackColorSel"));
}
void ctrlLista::setBackColorFixed(quint32 colour) {
    m_colores[4] = colour;
    aplicarColores();
    marcar(QStringLiteral("BackColorFixed"));
}
void ctrlLista::setBackColor(quint32 colour) {
    m_colores[5] = colour;
    aplicarColores();
    marcar(QStringLiteral("BackColor"));
}

// m_colores holds, by index: selected text, fixed text, text, selected background, fixed
// background and background. Only the Active and Inactive groups are set, so the disabled colours
// stay those of the widget's palette. The header gets both the button and the window roles, so it
// looks the same whichever one is used.
void ctrlLista::aplicarColores() {
    QPalette pal = m_grdLista->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::Text, colorDe(m_colores[2]));
        pal.setColor(g, QPalette::Base, colorDe(m_colores[5]));
    }
    m_grdLista->setPalette(pal);
    m_grdLista->setSelectionColours(colorDe(m_colores[3]), colorDe(m_colores[0]));
    QPalette cabecera = m_grdLista->horizontalHeader()->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        cabecera.setColor(g, QPalette::ButtonText, colorDe(m_colores[1]));
        cabecera.setColor(g, QPalette::WindowText, colorDe(m_colores[1]));
        cabecera.setColor(g, QPalette::Button, colorDe(m_colores[4]));
        cabecera.setColor(g, QPalette::Window, colorDe(m_colores[4]));
    }
    m_grdLista->horizontalHeader()->setPalette(cabecera);
}

void ctrlLista::setFixedRows(int value) {
    m_lngFixedRows = value;
    // Changing the fixed rows also resets the first row to 1.
    m_lngFirstRow = 1;
    marcar(QStringLiteral("FixedRows"));
}

void ctrlLista::setFixedCols(int value) {
    m_lngFixedCols = value;
    marcar(QStringLiteral("FixedCols"));
}

void ctrlLista::setEnabled(bool value) {
    m_booEnabled = value;
    QWidget::setEnabled(value);
    marcar(QStringLiteral("Enabled"));
}

void ctrlLista::setColsWidth(int twipsValue) {
    m_lngColsWidth = twipsValue;
    for (int c = 0; c < m_lngCols; ++c) {
        // Column 0 always gets zero width, and both grids get the same widths. Unlike setColWidth,
        // this does not adjust the scroll bars.
        const int px = c == 0 ? 0 : pixels(twipsValue);
        m_grdLista->horizontalHeader()->resizeSection(c, px);
        m_grdSelec->horizontalHeader()->resizeSection(c, px);
    }
    marcar(QStringLiteral("ColsWidth"));
}

int ctrlLista::ColWidth(int p_lngCol) const {
    if (p_lngCol < 0 || p_lngCol >= m_lngCols) return 0;
    // An out-of-range column reports 0; otherwise the header's width in pixels is returned in
    // twips.
    return twips(m_grdLista->horizontalHeader()->sectionSize(p_lngCol));
}

void ctrlLista::setColWidth(int p_lngCol, int twipsValue) {
    if (p_lngCol < 0 || p_lngCol >= m_lngCols) return;
    // A negative width becomes 0, which hides the column and makes printing mark it as not
    // visible. An unchanged width returns before the scroll bars are checked. Unlike setColsWidth,
    // this can also set column 0.
    const int px = std::max(pixels(twipsValue), 0);
    if (m_grdLista->horizontalHeader()->sectionSize(p_lngCol) == px) return;
    m_grdLista->horizontalHeader()->resizeSection(p_lngCol, px);
    m_grdSelec->horizontalHeader()->resizeSection(p_lngCol, px);
    AjustarBarrasDesplazamiento();
}

int ctrlLista::ColAlignment(int p_lngCol) const {
    return m_model->alignment(p_lngCol);
}

void ctrlLista::setColAlignment(int p_lngCol, int p_intAlign) {
    // Alignments outside 0 to 9 are ignored without being reported.
    if (p_intAlign < 0 || p_intAlign > 9) return;
    m_model->setAlignment(p_lngCol, p_intAlign);
}

void ctrlLista::setBDRead(const DatabasePtr& db) {
    m_BDRead = db;
    marcar(QStringLiteral("BDRead"));
}

void ctrlLista::setBDWrite(const DatabasePtr& db) {
    m_BDWrite = db;
    marcar(QStringLiteral("BDWrite"));
}

void ctrlLista::setStrSQLSelect(const QString& sql) {
    m_strSQLSelect = sql;
    marcar(QStringLiteral("strSQLSelect"));
}

void ctrlLista::setStrSQLWhere(const QString& sql) {
    m_strSQLWhere = sql;
    marcar(QStringLiteral("strSQLWhere"));
}

void ctrlLista::setRow(int value) {
    m_lngRow = value;
    moverFilaGrid(value, true);
    marcar(QStringLiteral("Row"));
}

void ctrlLista::setCol(int value) {
    m_lngCol = value;
    marcar(QStringLiteral("Col"));
}

void ctrlLista::setColSel(int value) {
    m_lngColSel = value;
    marcar(QStringLiteral("ColSel"));
}

void ctrlLista::setRowSel(int value) {
    m_lngRowSel = value;
    moverFilaGrid(value, false);
    marcar(QStringLiteral("RowSel"));
}

void ctrlLista::setCols(int value) {
    // There is at least one column. Only columns added beyond the old count get the default width
    // (column 0 gets zero); existing widths are kept. For example, going from 3 to 5 columns sizes
    // only columns 3 and 4.
    value = std::max(value, 1);
    const int antes = m_lngCols;
    m_lngCols = value;
    m_model->setColumns(value);
    m_grdSelec->setColumnCount(value);
    for (int c = antes; c < value; ++c) {
        const int px = c == 0 ? 0 : pixels(m_lngColsWidth);
        m_grdLista->horizontalHeader()->resizeSection(c, px);
        m_grdSelec->horizontalHeader()->resizeSection(c, px);
    }
    refreshColumnTypes();
    // The selected row is marked again so that it covers the new column count.
    if (m_lngFilaSeleccionada > 0 && m_window.isShown(m_lngFilaSeleccionada))
        marcarSeleccionGrid(m_lngFilaSeleccionada);
    marcar(QStringLiteral("Cols"));
    AjustarBarrasDesplazamiento();
}

void ctrlLista::setRows(int value) {
    m_lngRows = value;
    // In paged mode the row count is also stored and the list is sized to the paged height. In
    // both modes the last row is value - 1, never below 0; for example, 7 rows give a last row of
    // 6 and a page step of 6.
    m_lngFirstRow = 1;
    if (m_booPaginado) {
        m_lngFilasGuardadas = value;
        m_lngLastRow = std::max(value - 1, 0);
        setHeightLista(PageWindow::pagedHeight(m_lngRowsHeight, lngFilasVisibles(), m_lngBarrasGrid == 1));
    } else {
        m_lngLastRow = std::max(value - 1, 0);
    }
    // Called with the current height, only to reapply the geometry.
    setRowsHeight(m_lngRowsHeight);
    scbLista()->setPageStep(std::max(value - 1, 1));
    AjustarBarrasDesplazamiento();
    marcar(QStringLiteral("Rows"));
}

void ctrlLista::setWidthLista(int twipsValue) {
    m_lngWidthLista = twipsValue;
    aplicarGeometria();
    AjustarBarrasDesplazamiento();
    marcar(QStringLiteral("WidthLista"));
}

// The list shows whole rows of the page capacity; the stored height decides
// that capacity when the settings are read.
void ctrlLista::setHeightLista(int twipsValue) {
    m_lngHeightLista = twipsValue;
    aplicarGeometria();
    marcar(QStringLiteral("HeightLista"));
}

void ctrlLista::setVisibleSel(bool value) {
    m_booVisibleSel = value;
    m_grdSelec->setVisible(value);
    // When shown, the selection grid is scrolled to the list's horizontal position, so their
    // columns line up.
    if (value) m_grdSelec->horizontalScrollBar()->setValue(m_grdLista->horizontalScrollBar()->value());
    marcar(QStringLiteral("VisibleSel"));
}

void ctrlLista::setVisibleNReg(bool value) {
    m_booVisibleNReg = value;
    m_fraNumReg->setVisible(value);
    marcar(QStringLiteral("VisibleNReg"));
}

void ctrlLista::setVisibleBuscar(bool p_booVisibleBuscar) {
    m_booVisibleBuscar = p_booVisibleBuscar;
    m_cmdBuscar->setVisible(p_booVisibleBuscar);
    EncuadrarControlLista();
}

void ctrlLista::setVisibleOrdenar(bool p_booVisibleOrdenar) {
    m_booVisibleOrdenar = p_booVisibleOrdenar;
    m_cmdOrden->setVisible(p_booVisibleOrdenar);
    EncuadrarControlLista();
}

void ctrlLista::setVisibleImprimir(bool p_booVisibleImprimir) {
    m_booVisibleImprimir = p_booVisibleImprimir;
    m_cmdImprimirLista->setVisible(p_booVisibleImprimir);
    EncuadrarControlLista();
}

// The toolbar row goes when no button is shown. The buttons stand at its
// right end in the order search, sort, print, so a hidden one lets those on
// its left close up.
void ctrlLista::EncuadrarControlLista() {
    paso("EncuadrarControlLista",
         [&] { m_toolbar->setVisible(m_booVisibleBuscar || m_booVisibleOrdenar || m_booVisibleImprimir); });
}

void ctrlLista::setIdioma(const QString& value) {
    m_strIdioma = value;
    const QString code = value.toUpper();
    // Only these four codes switch the language. Any other code is stored in m_strIdioma but keeps
    // the previous offset and suffix. The texts are reloaded either way.
    if (code == QLatin1String("EUS") || code == QLatin1String("E")) {
        m_intDesplazamientoIdioma = 100;
        m_strSufijoIdioma = QStringLiteral("EUS");
    } else if (code == QLatin1String("CAS") || code == QLatin1String("C")) {
        m_intDesplazamientoIdioma = 0;
        m_strSufijoIdioma = QStringLiteral("CAS");
    }
    m_lblNReg[0]->setText(ListTexts::load(101 + m_intDesplazamientoIdioma));
    PonerAyudasBotones();
}

// The buttons show icons alone: their tool tips name them.
void ctrlLista::PonerAyudasBotones() {
    // Without the buttons nothing is set. The print button's tip is fixed text, not a loaded one.
    if (!m_cmdBuscar) return;
    const bool eus = m_intDesplazamientoIdioma != 0;
    m_cmdBuscar->setToolTip(ListTexts::load(105 + m_intDesplazamientoIdioma));
    m_cmdOrden->setToolTip(ListTexts::load(110 + m_intDesplazamientoIdioma));
    m_cmdImprimirLista->setToolTip(eus ? QStringLiteral("Zerrenda inprimatu")
                                       : QStringLiteral("Imprimir la lista"));
}

QString ctrlLista::strNumRegistros() const {
    return m_lblNReg[0]->text();
}

void ctrlLista::setStrNumRegistros(const QString& p_strNumRegistros) {
    m_lblNReg[0]->setText(p_strNumRegistros);
}

void ctrlLista::AjustarBarrasDesplazamiento() {
    if (!m_grdLista) return;
    // The columns as they stand now (hidden ones count nothing), against the grid's width.
    int anchoColumnas = 0;
    // Column 0 is not counted. Bit 0 of the setting is the horizontal bar: 0 becomes 1 and 2
    // becomes 3 when the columns are wider than the list, and they change back when the columns
    // fit.
    for (int c = 1; c < m_lngCols; ++c)
        anchoColumnas += m_grdLista->horizontalHeader()->sectionSize(c);
    int s = m_lngBarrasGrid;
    if (anchoColumnas > pixels(m_lngWidthLista)) {
        if (s == 0)
            s = 1;
        else if (s == 2)
            s = 3;
    } else {
        if (s == 1)
            s = 0;
        else if (s == 3)
            s = 2;
    }
    // Layout runs only when the effective setting changes.
    if (s == m_lngBarrasGrid) return;
    m_lngBarrasGrid = s;
    aplicarGeometria();
}

// Sizes of the parts from the stored twips: the list is exactly as high as
// its header and the rows of a page, so the view's scroll range is the
// page window's.
void ctrlLista::aplicarGeometria() {
    if (!m_grdLista) return;
    // Rows are at least one pixel high. Example: with rows of 15 px, 6 visible rows, a 1 px frame
    // and no horizontal bar, the list is 2 + 90 = 92 px high.
    const int fila = std::max(pixels(m_lngRowsHeight), 1);
    const int marco = m_grdLista->frameWidth();
    const bool barraH = (m_lngBarrasGrid & 1) != 0;
    m_grdLista->setHorizontalScrollBarPolicy(barraH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_grdLista->verticalHeader()->setDefaultSectionSize(fila);
    m_grdLista->horizontalHeader()->setFixedHeight(fila);
    const int altoBarraH = barraH ? m_grdLista->horizontalScrollBar()->sizeHint().height() : 0;
    const int anchoBarraV = m_grdLista->verticalScrollBar()->sizeHint().width();
    // The vertical bar's width is added on top, so the area left for the columns keeps the width
    // of m_lngWidthLista.
    const int ancho = 2 * marco + std::max(pixels(m_lngWidthLista), 1) + anchoBarraV;
    const int alto = 2 * marco + fila * lngFilasVisibles() + altoBarraH;
    m_grdLista->setFixedSize(ancho, alto);
    m_grdSelec->verticalHeader()->setDefaultSectionSize(fila);
    m_grdSelec->setRowHeight(0, fila);
    // The selection grid is one row plus 100 twips high. The buttons and the record-count frame
    // also get fixed sizes given in twips.
    m_grdSelec->setFixedSize(ancho, pixels(m_lngRowsHeight + 100));
    m_toolbar->setFixedWidth(ancho);
    for (QToolButton* b : {m_cmdBuscar, m_cmdOrden, m_cmdImprimirLista})
        b->setFixedSize(pixels(405), pixels(315));
    m_fraNumReg->setFixedSize(ancho, pixels(400));
    // The view's scroll range is recomputed last, after every size has been set.
    m_grdLista->updateScrollGeometry();
}

QTableView* ctrlLista::grdLista() const {
    return m_grdLista;
}

QScrollBar* ctrlLista::scbLista() const {
    return m_grdLista->verticalScrollBar();
}

// ---------------------------------------------------------------- stored settings

// One row per stored setting, in the order they are read: how its stored
// value is taken, its default, how it is read from the control and applied
// to it, and its place in the stored data. Databases and the definition are
// set at run time and are not stored.
enum class ctrlLista::ClaseAjuste { Entero, Flag, Color, Texto, Objeto };
struct ctrlLista::Propiedad {
    const char* name;
    ClaseAjuste clase;
    QVariant defecto;
    int posicion; // in the stored data; -1 not stored
    // Null for the Objeto rows, which ReadProperties and WriteProperties therefore skip.
    QVariant (*leer)(const ctrlLista&);
    void (*escribir)(ctrlLista&, const QVariant&);
};

const std::vector<ctrlLista::Propiedad>& ctrlLista::propiedades() {
    using C = ClaseAjuste;
    using L = const ctrlLista&;
    using E = ctrlLista&;
    using V = const QVariant&;
    auto color = [](quint32 c) { return QVariant::fromValue<quint32>(c); };
    // Built once, on the first call. Rows are read in table order but written by posicion, so Cols
    // and Rows (25 and 26) are applied before ColSel and RowSel (23 and 24) on reading, yet
    // written after them.
    static const std::vector<Propiedad> tabla = {
        {"SmallChange", C::Entero, 1, 0, [](L c) -> QVariant { return c.m_intSmallChange; },
         [](E c, V v) { c.setSmallChange(v.toInt()); }},
        {"SelectionMode", C::Entero, 0, 1, [](L c) -> QVariant { return c.m_lngSelectionMode; },
         [](E c, V v) { c.setSelectionMode(v.toInt()); }},
        {"ScrollBars", C::Entero, 0, 2, [](L c) -> QVariant { return c.m_lngScrollBars; },
         [](E c, V v) { c.setScrollBars(v.toInt()); }},
        {"RowsHeight", C::Entero, 225, 3, [](L c) -> QVariant { return c.m_lngRowsHeight; },
         [](E c, V v) { c.setRowsHeight(v.toInt()); }},
        {"MousePointer", C::Entero, 0, 4, [](L c) -> QVariant { return c.m_intMousePointer; },
         [](E c, V v) { c.setMousePointer(v.toInt()); }},
        {"LargeChange", C::Entero, 1, 5, [](L c) -> QVariant { return c.m_intLargeChange; },
         [](E c, V v) { c.setLargeChange(v.toInt()); }},
        {"index", C::Entero, 0, 6, [](L c) -> QVariant { return c.m_intIndex; },
         [](E c, V v) { c.setIndex(v.toInt()); }},
        {"HighLight", C::Entero, 0, 7, [](L c) -> QVariant { return c.m_lngHighLight; },
         [](E c, V v) { c.setHighLight(v.toInt()); }},
        {"ForeColorSel", C::Color, color(0x8000000E), 8,
         [](L c) { return QVariant::fromValue(c.m_colores[0]); },
         [](E c, V v) { c.setForeColorSel(v.toUInt()); }},
        {"ForeColorFixed", C::Color, color(0x80000012), 9,
         [](L c) { return QVariant::fromValue(c.m_colores[1]); },
         [](E c, V v) { c.setForeColorFixed(v.toUInt()); }},
        {"ForeColor", C::Color, color(0x80000008), 10,
         [](L c) { return QVariant::fromValue(c.m_colores[2]); },
         [](E c, V v) { c.setForeColor(v.toUInt()); }},
        {"FixedRows", C::Entero, 1, 11, [](L c) -> QVariant { return c.m_lngFixedRows; },
         [](E c, V v) { c.setFixedRows(v.toInt()); }},
        {"FixedCols", C::Entero, 0, 12, [](L c) -> QVariant { return c.m_lngFixedCols; },
         [](E c, V v) { c.setFixedCols(v.toInt()); }},
        {"Enabled", C::Flag, true, 13, [](L c) -> QVariant { return c.m_booEnabled; },
         [](E c, V v) { c.setEnabled(v.toBool()); }},
        {"ColsWidth", C::Entero, 750, 14, [](L c) -> QVariant { return c.m_lngColsWidth; },
         [](E c, V v) { c.setColsWidth(v.toInt()); }},
        {"WidthLista", C::Entero, 5000, 15, [](L c) -> QVariant { return c.m_lngWidthLista; },
         [](E c, V v) { c.setWidthLista(v.toInt()); }},
        {"HeightLista", C::Entero, 1700, 16, [](L c) -> QVariant { return c.m_lngHeightLista; },
         [](E c, V v) {
             c.setHeightLista(v.toInt());
             // The page capacity comes from the height the host stored.
             c.m_lngAltoInicial = c.m_lngHeightLista;
             // Geometry is applied again now that m_lngAltoInicial holds the stored height.
             c.aplicarGeometria();
         }},
        {"BackColorSel", C::Color, color(0x8000000D), 17,
         [](L c) { return QVariant::fromValue(c.m_colores[3]); },
         [](E c, V v) { c.setBackColorSel(v.toUInt()); }},
        {"BackColorFixed", C::Color, color(0x8000000F), 18,
         [](L c) { return QVariant::fromValue(c.m_colores[4]); },
         [](E c, V v) { c.setBackColorFixed(v.toUInt()); }},
        {"BackColor", C::Color, color(0x80000005), 19,
         [](L c) { return QVariant::fromValue(c.m_colores[5]); },
         [](E c, V v) { c.setBackColor(v.toUInt()); }},
        {"Definicion", C::Objeto, QVariant(), -1, nullptr, nullptr},
        {"BDRead", C::Objeto, QVariant(), -1, nullptr, nullptr},
        {"BDWrite", C::Objeto, QVariant(), -1, nullptr, nullptr},
        {"strSQLSelect", C::Texto, QString(), 20, [](L c) -> QVariant { return c.m_strSQLSelect; },
         [](E c, V v) { c.setStrSQLSelect(v.toString()); }},
        {"Row", C::Entero, 0, 21, [](L c) -> QVariant { return c.m_lngRow; },
         [](E c, V v) { c.setRow(v.toInt()); }},
        {"Col", C::Entero, 0, 22, [](L c) -> QVariant { return c.m_lngCol; },
         [](E c, V v) { c.setCol(v.toInt()); }},
        {"Cols", C::Entero, 7, 25, [](L c) -> QVariant { return c.m_lngCols; },
         [](E c, V v) { c.setCols(v.toInt()); }},
        {"Rows", C::Entero, 7, 26, [](L c) -> QVariant { return c.m_lngRows; },
         [](E c, V v) { c.setRows(v.toInt()); }},
        {"ColSel", C::Entero, 0, 23, [](L c) -> QVariant { return c.m_lngColSel; },
         [](E c, V v) { c.setColSel(v.toInt()); }},
        {"RowSel", C::Entero, 0, 24, [](L c) -> QVariant { return c.m_lngRowSel; },
         [](E c, V v) { c.setRowSel(v.toInt()); }},
        {"VisibleSel", C::Flag, true, 27, [](L c) -> QVariant { return c.m_booVisibleSel; },
         [](E c, V v) { c.setVisibleSel(v.toBool()); }},
        {"VisibleNReg", C::Flag, true, 28, [](L c) -> QVariant { return c.m_booVisibleNReg; },
         [](E c, V v) { c.setVisibleNReg(v.toBool()); }},
        {"VisibleBuscar", C::Flag, true, 29, [](L c) -> QVariant { return c.m_booVisibleBuscar; },
         [](E c, V v) { c.setVisibleBuscar(v.toBool()); }},
        {"VisibleOrdenar", C::Flag, true, 30, [](L c) -> QVariant { return c.m_booVisibleOrdenar; },
         [](E c, V v) { c.setVisibleOrdenar(v.toBool()); }},
        {"VisibleImprimir", C::Flag, true, 31, [](L c) -> QVariant { return c.m_booVisibleImprimir; },
         [](E c, V v) { c.setVisibleImprimir(v.toBool()); }},
    };
    return tabla;
}

void ctrlLista::ReadProperties(const ListSettings& settings) {
    for (const Propiedad& p : propiedades()) {
        if (!p.escribir) continue;
        try {
            // The row's default is passed along with its key.
            const QVariant v = settings.read(QString::fromLatin1(p.name), p.defecto);
            bool ok = true;
            QVariant valor;
            switch (p.clase) {
            case ClaseAjuste::Objeto:
                continue;
            case ClaseAjuste::Texto:
                valor = v.toString();
                break;
            case ClaseAjuste::Flag:
                // A flag may be stored as a bool or as a number, with any non-zero number meaning
                // true; for example, "0" is false and "-1" is true.
                valor = v.typeId() == QMetaType::Bool ? v.toBool() : aEntero(v, ok) != 0;
                break;
            case ClaseAjuste::Color:
                // A colour that does not read as an unsigned number leaves ok false, so the
                // control keeps its current colour.
                valor = QVariant::fromValue<quint32>(v.toUInt(&ok));
                break;
            case ClaseAjuste::Entero:
                valor = aEntero(v, ok);
                break;
            }
            // A value that fails to convert is skipped, keeping whatever the control held before.
            if (ok) p.escribir(*this, valor);
        } catch (...) {
            // A value that cannot be applied is passed over.
        }
    }
    // The toolbar is fitted once more after all the Visible settings have been applied.
    EncuadrarControlLista();
}

void ctrlLista::WriteProperties(ListSettings& settings) const {
    // Written in the order the host's data has always held them.
    std::vector<const Propiedad*> guardadas;
    for (const Propiedad& p : propiedades())
        if (p.leer) guardadas.push_back(&p);
    // Sorted by posicion; each stored row has its own position, so the written order is fixed.
    std::sort(guardadas.begin(), guardadas.end(),
              [](const Propiedad* a, const Propiedad* b) { return a->posicion < b->posicion; });
    for (const Propiedad* p : guardadas)
        settings.write(QString::fromLatin1(p->name), p->leer(*this), p->defecto);
}

void ctrlLista::InitProperties() {
    ListSettings ninguno;
    // The HeightLista setter overwrites m_lngAltoInicial, so it is saved first and put back
    // afterwards.
    const int alto = m_lngAltoInicial;
    // Reading from empty settings applies the table's defaults.
    ReadProperties(ninguno);
    // A control placed new keeps no stored height for its page.
    m_lngAltoInicial = alto;
    aplicarGeometria();
}
