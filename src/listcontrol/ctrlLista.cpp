#include "ctrlLista.h"

#include "ListFormat.h"
#include "ListModel.h"
#include "ListPrint.h"
#include "ListPrinter.h"
#include "ListTexts.h"
#include "ListView.h"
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

namespace {

const QString kTituloAplicacion = QStringLiteral("Orvandia");
const QString kClaveRegistro = QStringLiteral("K_CLAVE");
const QString kSinFicheroINI = QStringLiteral("Debe indicar primero el Fichero INI del programa.");
const QString kNumeroCampos = QStringLiteral("NUMEROCAMPOS");

[[noreturn]] void sinObjeto() {
    throw RuntimeError(QStringLiteral("Variable de objeto o bloque With no establecido"), 91);
}

// The hourglass while the list loads; restored on every way out.
class CursorEspera {
public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

// The desktop's virtual-key code of a key, as the host's key events carry it.
int codigoTecla(const QKeyEvent* e) {
    const int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 65 + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return 48 + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        break;
    }
    return k & 0xFF;
}

int mascaraMayusculas(Qt::KeyboardModifiers m) {
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) |
           ((m & Qt::AltModifier) ? 4 : 0);
}

int mascaraBotones(Qt::MouseButtons b) {
    return ((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) |
           ((b & Qt::MiddleButton) ? 4 : 0);
}

// The desktop colour of a stored colour value.
QColor colorDe(quint32 value) {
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
    const int n = v.toInt(&ok);
    if (ok) return n;
    // Values kept as text by the host.
    return trimBlanks(v.toString()).toInt(&ok);
}

} // namespace

// ---------------------------------------------------------------- creation

ctrlLista::ctrlLista(QWidget* parent, const ListSettings* settings) : QWidget(parent) {
    m_colClaves = std::make_shared<Collection>();
    m_colElementoAnterior = std::make_shared<Collection>();
    m_colElementoSeleccionado = std::make_shared<Collection>();
    m_colElementoSiguiente = std::make_shared<Collection>();
    m_colControlesDependientes = std::make_shared<Collection>();
    m_colFilasPagina = std::make_shared<Collection>();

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

template <class F> bool ctrlLista::paso(const char* procedimiento, F&& body) {
    try {
        std::forward<F>(body)();
        return true;
    } catch (...) {
        MostrarError(QString::fromLatin1(procedimiento), describeException(std::current_exception()));
        return false;
    }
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
        // numbers and amounts, which may be stored as text, by value. The
        // whole result is read: sorting it is faster than walking an index
        // of the sort column with a look-up per row ("+" keeps the planner
        // off the index).
        if (clase == 1 || clase == 3 || clase == 4)
            partes << QStringLiteral("CAST([%1] AS REAL) %2").arg(campo, sentido);
        else if (clase == 0)
            partes << QStringLiteral("+[%1] COLLATE %2 %3")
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
    return ListSnapshot::open(*m_BDWrite, sql);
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
    m_pagina.clear();
    m_colFilasPagina = std::make_shared<Collection>();
    const int rc = m_snapshot ? m_snapshot->recordCount() : 0;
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
    m_lblNReg[1]->setText(QString::number(rc));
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
    const bool ok = m_snapshot && record >= 1 && record <= m_snapshot->recordCount();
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
    if (!m_snapshot || record < 1 || record > m_snapshot->recordCount()) return;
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
    if (!m_snapshot || n <= 0 || n > m_snapshot->recordCount()) {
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

// ---------------------------------------------------------------- grid events

namespace {
// Runs the host's handler of a key event; a failing handler leaves the key as it was.
template <class Handler, class... Args> void pasarAlAnfitrion(const Handler& handler, Args&... args) {
    if (!handler) return;
    const std::tuple<Args...> antes(args...);
    try {
        handler(args...);
    } catch (...) {
        std::tie(args...) = antes;
    }
}
} // namespace

void ctrlLista::grdLista_KeyDown(QKeyEvent* event) {
    int code = codigoTecla(event);
    int shift = mascaraMayusculas(event->modifiers());
    pasarAlAnfitrion(KeyDownHandler, code, shift);
    if (code != 0) emit KeyDown(code, shift);
    if (code != 0 && m_snapshot && m_window.layout() != PageWindow::Layout::Empty) {
        int target = 0;
        const int s = m_lngFilaSeleccionada;
        // The key as the host left it.
        switch (code) {
        case 40:
            target = m_window.down(s);
            break;
        case 38:
            target = m_window.up(s);
            break;
        case 34:
            target = m_window.pageDown();
            break;
        case 33:
            target = m_window.pageUp();
            break;
        case 36:
            target = m_window.home();
            break;
        case 35:
            target = m_window.end();
            break;
        case 37:
            m_grdLista->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case 39:
            m_grdLista->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        default:
            break;
        }
        if (target > 0) {
            mostrarVentana(m_window.first());
            seleccionarRegistro(target);
        }
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).unicode() < 256) {
        int ascii = text.at(0).unicode();
        pasarAlAnfitrion(KeyPressHandler, ascii);
        if (ascii != 0) emit KeyPress(ascii);
    }
}

void ctrlLista::grdLista_KeyUp(QKeyEvent* event) {
    int code = codigoTecla(event);
    int shift = mascaraMayusculas(event->modifiers());
    pasarAlAnfitrion(KeyUpHandler, code, shift);
    if (code != 0) emit KeyUp(code, shift);
}

void ctrlLista::grdLista_MouseDown(QMouseEvent* event) {
    const QPointF p = event->position();
    emit MouseDown(mascaraBotones(event->button()), mascaraMayusculas(event->modifiers()),
                   static_cast<float>(twips(qRound(p.x()))), static_cast<float>(twips(qRound(p.y()))));
    if (event->button() != Qt::LeftButton) return;
    const QModelIndex index = m_grdLista->indexAt(p.toPoint());
    if (index.isValid()) SeleccionarFilaGrid(m_grdLista, index.row() - m_window.first() + 1);
}

void ctrlLista::grdLista_MouseMove(QMouseEvent* event) {
    const QPointF p = event->position();
    emit MouseMove(mascaraBotones(event->buttons()), mascaraMayusculas(event->modifiers()),
                   static_cast<float>(twips(qRound(p.x()))), static_cast<float>(twips(qRound(p.y()))));
}

void ctrlLista::grdLista_MouseUp(QMouseEvent* event) {
    const QPointF p = event->position();
    emit MouseUp(mascaraBotones(event->button()), mascaraMayusculas(event->modifiers()),
                 static_cast<float>(twips(qRound(p.x()))), static_cast<float>(twips(qRound(p.y()))));
    if (event->button() == Qt::LeftButton) emit Click();
}

void ctrlLista::grdLista_DblClick(QMouseEvent* event) {
    // The row under the mouse is the one the host acts on.
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = m_grdLista->indexAt(event->position().toPoint());
        if (index.isValid()) SeleccionarFilaGrid(m_grdLista, index.row() - m_window.first() + 1);
    }
    emit DblClick();
}

void ctrlLista::grdLista_Scroll(int value) {
    m_grdSelec->horizontalScrollBar()->setValue(value);
    if (!m_booMoviendoBarraH) emit HScroll();
}

int ctrlLista::LeftCol() const {
    const QHeaderView* h = m_grdLista->horizontalHeader();
    if (m_grdLista->horizontalScrollBar()->value() == 0) return m_lngFixedCols;
    const int c = h->logicalIndexAt(0);
    return c < 0 ? m_lngFixedCols : c;
}

void ctrlLista::setLeftCol(int column) {
    if (column < 0 || column >= m_lngCols) return;
    m_booMoviendoBarraH = true;
    m_grdLista->horizontalScrollBar()->setValue(m_grdLista->horizontalHeader()->sectionPosition(column));
    m_grdSelec->horizontalScrollBar()->setValue(m_grdLista->horizontalScrollBar()->value());
    m_booMoviendoBarraH = false;
}

// ---------------------------------------------------------------- sort order

QString ctrlLista::INI_strLeerString(const QString& p_fichero, const QString& p_seccion,
                                     const QString& p_entrada, const QString& p_defecto) {
    try {
        return IniFile::read(p_fichero, p_seccion, p_entrada, p_defecto).left(254);
    } catch (...) {
        return QString();
    }
}

int ctrlLista::INI_intEscribirString(const QString& p_fichero, const QString& p_seccion,
                                     const QString& p_entrada, const QString& p_valor) {
    try {
        return IniFile::write(p_fichero, p_seccion, p_entrada, p_valor) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

QString ctrlLista::seccionOrden() const {
    return QStringLiteral("CONF_") + m_strNombreLista;
}

namespace {
// The leading number of a text (blanks before it skipped), rounded half to
// even; 0 when the text starts with none. False when it is beyond 16 bits.
bool numeroInicial(const QString& texto, int& n) {
    qsizetype i = 0;
    while (i < texto.size() && (texto[i] == QLatin1Char(' ') || texto[i] == QLatin1Char('\t')))
        ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == QLatin1Char('-') || texto[i] == QLatin1Char('+')))
        negativo = texto[i++] == QLatin1Char('-');
    QString numero;
    while (i < texto.size() && texto[i].isDigit() && texto[i].unicode() < 128)
        numero += texto[i++];
    if (i < texto.size() && texto[i] == QLatin1Char('.')) {
        numero += texto[i++];
        while (i < texto.size() && texto[i].isDigit() && texto[i].unicode() < 128)
            numero += texto[i++];
    }
    Currency valor;
    if (numero.isEmpty() || numero == QLatin1String(".") || !Currency::tryFromPlainText(numero, valor)) {
        if (numero.size() > 15) return false;
        n = 0;
        return true;
    }
    const std::int64_t entero = (negativo ? -valor : valor).toIntegerHalfEven();
    if (entero < -32768 || entero > 32767) return false;
    n = static_cast<int>(entero);
    return true;
}
} // namespace

CollectionPtr ctrlLista::ObtenerColeccionINI(int n) const {
    auto orden = std::make_shared<Collection>();
    for (int i = 1; i <= n; ++i) {
        try {
            const QString campo = INI_strLeerString(m_strFicheroINI, seccionOrden(),
                                                    QStringLiteral("CAMPO_%1").arg(i), QString());
            if (booEnBlanco(campo)) continue;
            QString tipo = INI_strLeerString(m_strFicheroINI, seccionOrden(),
                                             QStringLiteral("ORDEN_%1").arg(i), QString());
            if (booEnBlanco(tipo)) tipo = QStringLiteral("ASC");
            clsControlLista().booEstablecerOrden(campo, orden, tipo);
        } catch (...) {
            MostrarError(QStringLiteral("ObtenerColeccionINI"), describeException(std::current_exception()));
        }
    }
    return orden;
}

// A stored order as the list can use it: every field one of the list's
// columns (spelt as its definition spells it) and every direction ASC or
// DESC; none when any item is not. A hand-edited or outdated INI file thus
// never reaches the query nor empties the list.
CollectionPtr ctrlLista::ordenAdmitido(const CollectionPtr& orden) const {
    if (!orden || !m_Definicion) return nullptr;
    auto admitido = std::make_shared<Collection>();
    for (const auto& entry : orden->entries()) {
        const auto item = entry->value.as<Collection>();
        const QString campo = trimBlanks(item->item(1).toText());
        const QString tipo = trimBlanks(item->item(2).toText()).toUpper();
        if (tipo != QLatin1String("ASC") && tipo != QLatin1String("DESC")) return nullptr;
        QString definido;
        for (const auto& d : m_Definicion->entries()) {
            const QString origen = d->value.as<clsControlLista>()->strOrigenDato();
            if (!booEnBlanco(origen) && origen.compare(campo, Qt::CaseInsensitive) == 0) {
                definido = origen;
                break;
            }
        }
        if (definido.isEmpty()) return nullptr;
        if (!clsControlLista().booEstablecerOrden(definido, admitido, tipo)) return nullptr;
    }
    return admitido;
}

CollectionPtr ctrlLista::Orden() const {
    try {
        if (booEnBlanco(m_strFicheroINI)) {
            msgBox(kSinFicheroINI, Msg::Exclamation, QStringLiteral("CtrlLista"));
            return nullptr;
        }
        const QString numero =
            INI_strLeerString(m_strFicheroINI, seccionOrden(), kNumeroCampos, QStringLiteral("0"));
        if (numero == QLatin1String("0")) return m_colOrden;
        int n = 0;
        if (!numeroInicial(numero, n)) return m_colOrden;
        const CollectionPtr guardado = ordenAdmitido(ObtenerColeccionINI(n));
        return guardado ? guardado : m_colOrden;
    } catch (...) {
        return m_colOrden;
    }
}

void ctrlLista::setOrden(const CollectionPtr& p_colOrden) {
    m_colOrden = p_colOrden;
    try {
        if (booEnBlanco(m_strFicheroINI)) {
            msgBox(kSinFicheroINI, Msg::Exclamation, QStringLiteral("CtrlLista"));
            return;
        }
        if (!m_booOrdenPersistente) return;
        const QString seccion = seccionOrden();
        if (!booColeccionConElementos(p_colOrden)) {
            INI_intEscribirString(m_strFicheroINI, seccion, kNumeroCampos, QStringLiteral("0"));
            return;
        }
        INI_intEscribirString(m_strFicheroINI, seccion, kNumeroCampos, QString::number(p_colOrden->count()));
        for (int i = 1; i <= p_colOrden->count(); ++i) {
            try {
                const auto item = p_colOrden->objectAt<Collection>(i);
                INI_intEscribirString(m_strFicheroINI, seccion, QStringLiteral("CAMPO_%1").arg(i),
                                      item->item(1).toText());
                INI_intEscribirString(m_strFicheroINI, seccion, QStringLiteral("ORDEN_%1").arg(i),
                                      item->item(2).toText());
            } catch (...) {
            }
        }
    } catch (...) {
    }
}

bool ctrlLista::booEstablecerOrden(const QString& p_strCampo, const CollectionPtr& p_colOrden,
                                   const QString& p_strTipoOrden) {
    try {
        if (booEnBlanco(m_strFicheroINI)) {
            msgBox(kSinFicheroINI, Msg::Exclamation, QStringLiteral("CtrlLista"));
            return false;
        }
        // A list named in "CONFIGURACIONLISTAS" takes no default order.
        if (!booEnBlanco(INI_strLeerString(m_strFicheroINI, QStringLiteral("CONFIGURACIONLISTAS"),
                                           m_strNombreLista, QString())))
            return false;
        const CollectionPtr orden = p_colOrden ? p_colOrden : std::make_shared<Collection>();
        if (!clsControlLista().booEstablecerOrden(p_strCampo, orden, p_strTipoOrden)) return false;
        setOrden(orden);
        return true;
    } catch (...) {
        MostrarError(QStringLiteral("booEstablecerOrden"), describeException(std::current_exception()));
        return false;
    }
}

// The captions of the grid's shown columns, each keyed "K_" + its column,
// so that the sort dialog offers exactly these columns.
bool ctrlLista::booObtenerCamposVisibles(QTableView* grid, const CollectionPtr& colCampos) {
    bool ok = true;
    m_booPosicionando = true;
    for (int c = 0; c < m_lngCols; ++c) {
        try {
            if (!grid || !colCampos) sinObjeto();
            const QString cabecera = m_model->header(c);
            if (grid->horizontalHeader()->sectionSize(c) > 0 && !cabecera.isEmpty())
                colCampos->add(Value(cabecera), QStringLiteral("K_") + QString::number(c));
        } catch (...) {
            ok = false;
            msgBox(describeException(std::current_exception()), Msg::Information,
                   QStringLiteral("Obtener Campos Visibles"));
        }
    }
    m_booPosicionando = false;
    return ok;
}

void ctrlLista::cmdOrden_Click() {
    try {
        frmListaOrdenar dialogo(this);
        m_colCamposOrdenables = std::make_shared<Collection>();
        m_booOrdenPersistente = true;
        dialogo.intIdioma = m_intDesplazamientoIdioma;
        dialogo.colDefinicion = m_Definicion;
        dialogo.CamposOrdenables = m_colCamposOrdenables;
        const CollectionPtr actual = Orden();
        if (booColeccionConElementos(actual)) {
            dialogo.Orden = actual;
            dialogo.booOrdenEstablecido = true;
        }
        // The record selected now is the one to come back to in the new order.
        auto seleccionado = std::make_shared<Collection>();
        if (m_colElementoSeleccionado) m_colElementoSeleccionado->copyItemsTo(*seleccionado);
        const int fila = m_lngFilaSeleccionada;
        booObtenerCamposVisibles(m_grdLista, m_colCamposOrdenables);
        dialogo.exec();
        if (fila > 0 && m_window.isShown(fila)) seleccionarRegistro(fila);
        if (!dialogo.booAceptar) return;
        setOrden(dialogo.Orden);
        if (Ordenar(Orden())) MostrarConsulta();
        Posicionar(seleccionado);
    } catch (...) {
    }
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
        if (!m_snapshot) return;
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
    if (!m_snapshot) return;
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

// ---------------------------------------------------------------- properties

void ctrlLista::marcar(const QString& name) {
    emit PropertyChanged(name);
}

int ctrlLista::pixels(int twipsValue) const {
    return twipsToPixels(twipsValue, logicalDpiX());
}

int ctrlLista::twips(int pixelsValue) const {
    return pixelsToTwips(pixelsValue, logicalDpiX());
}

void ctrlLista::setSmallChange(int value) {
    m_intSmallChange = value;
    scbLista()->setSingleStep(std::max(value, 1));
    marcar(QStringLiteral("SmallChange"));
}

void ctrlLista::setSelectionMode(int value) {
    m_lngSelectionMode = value;
    if (value >= 0 && value <= 2) {
        m_grdLista->setSelectionSpread(value);
        if (m_lngFilaSeleccionada > 0 && m_window.isShown(m_lngFilaSeleccionada))
            marcarSeleccionGrid(m_lngFilaSeleccionada);
    }
    marcar(QStringLiteral("SelectionMode"));
}

void ctrlLista::setScrollBars(int value) {
    m_lngScrollBars = value;
    m_lngBarrasGrid = value;
    aplicarGeometria();
    marcar(QStringLiteral("ScrollBars"));
}

void ctrlLista::setRowsHeight(int twipsValue) {
    // A row of at least one pixel keeps the page arithmetic whole.
    twipsValue = std::max(twipsValue, 15);
    const bool cambia = twipsValue != m_lngRowsHeight;
    m_lngRowsHeight = twipsValue;
    aplicarGeometria();
    if (cambia) marcar(QStringLiteral("RowsHeight"));
}

// Rows have one common height, so that a page always holds the same records.
int ctrlLista::RowHeight(int p_lngIndex) const {
    if (p_lngIndex < 0) return 0;
    return twips(pixels(m_lngRowsHeight));
}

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
    scbLista()->setPageStep(std::max(value, 1));
    marcar(QStringLiteral("LargeChange"));
}

void ctrlLista::setIndex(int value) {
    m_intIndex = value;
    marcar(QStringLiteral("index"));
}

void ctrlLista::setHighLight(int value) {
    m_lngHighLight = value;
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
        const int px = c == 0 ? 0 : pixels(twipsValue);
        m_grdLista->horizontalHeader()->resizeSection(c, px);
        m_grdSelec->horizontalHeader()->resizeSection(c, px);
    }
    marcar(QStringLiteral("ColsWidth"));
}

int ctrlLista::ColWidth(int p_lngCol) const {
    if (p_lngCol < 0 || p_lngCol >= m_lngCols) return 0;
    return twips(m_grdLista->horizontalHeader()->sectionSize(p_lngCol));
}

void ctrlLista::setColWidth(int p_lngCol, int twipsValue) {
    if (p_lngCol < 0 || p_lngCol >= m_lngCols) return;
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
    if (m_lngFilaSeleccionada > 0 && m_window.isShown(m_lngFilaSeleccionada))
        marcarSeleccionGrid(m_lngFilaSeleccionada);
    marcar(QStringLiteral("Cols"));
    AjustarBarrasDesplazamiento();
}

void ctrlLista::setRows(int value) {
    m_lngRows = value;
    m_lngFirstRow = 1;
    if (m_booPaginado) {
        m_lngFilasGuardadas = value;
        m_lngLastRow = std::max(value - 1, 0);
        setHeightLista(PageWindow::pagedHeight(m_lngRowsHeight, lngFilasVisibles(), m_lngBarrasGrid == 1));
    } else {
        m_lngLastRow = std::max(value - 1, 0);
    }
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
    if (s == m_lngBarrasGrid) return;
    m_lngBarrasGrid = s;
    aplicarGeometria();
}

// Sizes of the parts from the stored twips: the list is exactly as high as
// its header and the rows of a page, so the view's scroll range is the
// page window's.
void ctrlLista::aplicarGeometria() {
    if (!m_grdLista) return;
    const int fila = std::max(pixels(m_lngRowsHeight), 1);
    const int marco = m_grdLista->frameWidth();
    const bool barraH = (m_lngBarrasGrid & 1) != 0;
    m_grdLista->setHorizontalScrollBarPolicy(barraH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_grdLista->verticalHeader()->setDefaultSectionSize(fila);
    m_grdLista->horizontalHeader()->setFixedHeight(fila);
    const int altoBarraH = barraH ? m_grdLista->horizontalScrollBar()->sizeHint().height() : 0;
    const int anchoBarraV = m_grdLista->verticalScrollBar()->sizeHint().width();
    const int ancho = 2 * marco + std::max(pixels(m_lngWidthLista), 1) + anchoBarraV;
    const int alto = 2 * marco + fila * lngFilasVisibles() + altoBarraH;
    m_grdLista->setFixedSize(ancho, alto);
    m_grdSelec->verticalHeader()->setDefaultSectionSize(fila);
    m_grdSelec->setRowHeight(0, fila);
    m_grdSelec->setFixedSize(ancho, pixels(m_lngRowsHeight + 100));
    m_toolbar->setFixedWidth(ancho);
    for (QToolButton* b : {m_cmdBuscar, m_cmdOrden, m_cmdImprimirLista})
        b->setFixedSize(pixels(405), pixels(315));
    m_fraNumReg->setFixedSize(ancho, pixels(400));
    m_grdLista->updateScrollGeometry();
}

QTableView* ctrlLista::grdLista() const {
    return m_grdLista;
}

QScrollBar* ctrlLista::scbLista() const {
    return m_grdLista->verticalScrollBar();
}

// ---------------------------------------------------------------- stored settings

namespace {
enum class Clase { Entero, Flag, Color, Texto, Objeto };
struct Ajuste {
    const char* name;
    Clase clase;
    QVariant defecto;
};
const std::vector<Ajuste>& ajustes() {
    static const std::vector<Ajuste> tabla = {
        {"SmallChange", Clase::Entero, 1},
        {"SelectionMode", Clase::Entero, 0},
        {"ScrollBars", Clase::Entero, 0},
        {"RowsHeight", Clase::Entero, 225},
        {"MousePointer", Clase::Entero, 0},
        {"LargeChange", Clase::Entero, 1},
        {"index", Clase::Entero, 0},
        {"HighLight", Clase::Entero, 0},
        {"ForeColorSel", Clase::Color, QVariant::fromValue<quint32>(0x8000000E)},
        {"ForeColorFixed", Clase::Color, QVariant::fromValue<quint32>(0x80000012)},
        {"ForeColor", Clase::Color, QVariant::fromValue<quint32>(0x80000008)},
        {"FixedRows", Clase::Entero, 1},
        {"FixedCols", Clase::Entero, 0},
        {"Enabled", Clase::Flag, true},
        {"ColsWidth", Clase::Entero, 750},
        {"WidthLista", Clase::Entero, 5000},
        {"HeightLista", Clase::Entero, 1700},
        {"BackColorSel", Clase::Color, QVariant::fromValue<quint32>(0x8000000D)},
        {"BackColorFixed", Clase::Color, QVariant::fromValue<quint32>(0x8000000F)},
        {"BackColor", Clase::Color, QVariant::fromValue<quint32>(0x80000005)},
        {"Definicion", Clase::Objeto, QVariant()},
        {"BDRead", Clase::Objeto, QVariant()},
        {"BDWrite", Clase::Objeto, QVariant()},
        {"strSQLSelect", Clase::Texto, QString()},
        {"Row", Clase::Entero, 0},
        {"Col", Clase::Entero, 0},
        {"Cols", Clase::Entero, 7},
        {"Rows", Clase::Entero, 7},
        {"ColSel", Clase::Entero, 0},
        {"RowSel", Clase::Entero, 0},
        {"VisibleSel", Clase::Flag, true},
        {"VisibleNReg", Clase::Flag, true},
        {"VisibleBuscar", Clase::Flag, true},
        {"VisibleOrdenar", Clase::Flag, true},
        {"VisibleImprimir", Clase::Flag, true},
    };
    return tabla;
}
} // namespace

void ctrlLista::ReadProperties(const ListSettings& settings) {
    for (const Ajuste& a : ajustes()) {
        const QString name = QString::fromLatin1(a.name);
        try {
            const QVariant v = settings.read(name, a.defecto);
            bool ok = true;
            switch (a.clase) {
            case Clase::Objeto:
                continue; // databases and definitions are set at run time
            case Clase::Texto:
                if (name == QLatin1String("strSQLSelect")) setStrSQLSelect(v.toString());
                continue;
            case Clase::Flag: {
                const bool b = v.typeId() == QMetaType::Bool ? v.toBool() : aEntero(v, ok) != 0;
                if (!ok) continue;
                if (name == QLatin1String("Enabled"))
                    setEnabled(b);
                else if (name == QLatin1String("VisibleSel"))
                    setVisibleSel(b);
                else if (name == QLatin1String("VisibleNReg"))
                    setVisibleNReg(b);
                else if (name == QLatin1String("VisibleBuscar"))
                    setVisibleBuscar(b);
                else if (name == QLatin1String("VisibleOrdenar"))
                    setVisibleOrdenar(b);
                else if (name == QLatin1String("VisibleImprimir"))
                    setVisibleImprimir(b);
                continue;
            }
            case Clase::Color: {
                const quint32 c = v.toUInt(&ok);
                if (!ok) continue;
                if (name == QLatin1String("ForeColorSel"))
                    setForeColorSel(c);
                else if (name == QLatin1String("ForeColorFixed"))
                    setForeColorFixed(c);
                else if (name == QLatin1String("ForeColor"))
                    setForeColor(c);
                else if (name == QLatin1String("BackColorSel"))
                    setBackColorSel(c);
                else if (name == QLatin1String("BackColorFixed"))
                    setBackColorFixed(c);
                else if (name == QLatin1String("BackColor"))
                    setBackColor(c);
                continue;
            }
            case Clase::Entero:
                break;
            }
            const int n = aEntero(v, ok);
            if (!ok) continue;
            if (name == QLatin1String("SmallChange"))
                setSmallChange(n);
            else if (name == QLatin1String("SelectionMode"))
                setSelectionMode(n);
            else if (name == QLatin1String("ScrollBars"))
                setScrollBars(n);
            else if (name == QLatin1String("RowsHeight"))
                setRowsHeight(n);
            else if (name == QLatin1String("MousePointer"))
                setMousePointer(n);
            else if (name == QLatin1String("LargeChange"))
                setLargeChange(n);
            else if (name == QLatin1String("index"))
                setIndex(n);
            else if (name == QLatin1String("HighLight"))
                setHighLight(n);
            else if (name == QLatin1String("FixedRows"))
                setFixedRows(n);
            else if (name == QLatin1String("FixedCols"))
                setFixedCols(n);
            else if (name == QLatin1String("ColsWidth"))
                setColsWidth(n);
            else if (name == QLatin1String("WidthLista"))
                setWidthLista(n);
            else if (name == QLatin1String("HeightLista")) {
                setHeightLista(n);
                // The page capacity comes from the height the host stored.
                m_lngAltoInicial = m_lngHeightLista;
                aplicarGeometria();
            } else if (name == QLatin1String("Row"))
                setRow(n);
            else if (name == QLatin1String("Col"))
                setCol(n);
            else if (name == QLatin1String("Cols"))
                setCols(n);
            else if (name == QLatin1String("Rows"))
                setRows(n);
            else if (name == QLatin1String("ColSel"))
                setColSel(n);
            else if (name == QLatin1String("RowSel"))
                setRowSel(n);
        } catch (...) {
            // A value that cannot be applied is passed over.
        }
    }
    EncuadrarControlLista();
}

void ctrlLista::WriteProperties(ListSettings& settings) const {
    // Written in the order the host's data has always held them.
    static const char* const kOrden[] = {"SmallChange",
                                         "SelectionMode",
                                         "ScrollBars",
                                         "RowsHeight",
                                         "MousePointer",
                                         "LargeChange",
                                         "index",
                                         "HighLight",
                                         "ForeColorSel",
                                         "ForeColorFixed",
                                         "ForeColor",
                                         "FixedRows",
                                         "FixedCols",
                                         "Enabled",
                                         "ColsWidth",
                                         "WidthLista",
                                         "HeightLista",
                                         "BackColorSel",
                                         "BackColorFixed",
                                         "BackColor",
                                         "strSQLSelect",
                                         "Row",
                                         "Col",
                                         "ColSel",
                                         "RowSel",
                                         "Cols",
                                         "Rows",
                                         "VisibleSel",
                                         "VisibleNReg",
                                         "VisibleBuscar",
                                         "VisibleOrdenar",
                                         "VisibleImprimir"};
    for (const char* n : kOrden) {
        const QString name = QString::fromLatin1(n);
        QVariant defecto;
        for (const Ajuste& a : ajustes())
            if (name == QLatin1String(a.name)) defecto = a.defecto;
        QVariant v;
        if (name == QLatin1String("SmallChange"))
            v = m_intSmallChange;
        else if (name == QLatin1String("SelectionMode"))
            v = m_lngSelectionMode;
        else if (name == QLatin1String("ScrollBars"))
            v = m_lngScrollBars;
        else if (name == QLatin1String("RowsHeight"))
            v = m_lngRowsHeight;
        else if (name == QLatin1String("MousePointer"))
            v = m_intMousePointer;
        else if (name == QLatin1String("LargeChange"))
            v = m_intLargeChange;
        else if (name == QLatin1String("index"))
            v = m_intIndex;
        else if (name == QLatin1String("HighLight"))
            v = m_lngHighLight;
        else if (name == QLatin1String("ForeColorSel"))
            v = QVariant::fromValue(m_colores[0]);
        else if (name == QLatin1String("ForeColorFixed"))
            v = QVariant::fromValue(m_colores[1]);
        else if (name == QLatin1String("ForeColor"))
            v = QVariant::fromValue(m_colores[2]);
        else if (name == QLatin1String("FixedRows"))
            v = m_lngFixedRows;
        else if (name == QLatin1String("FixedCols"))
            v = m_lngFixedCols;
        else if (name == QLatin1String("Enabled"))
            v = m_booEnabled;
        else if (name == QLatin1String("ColsWidth"))
            v = m_lngColsWidth;
        else if (name == QLatin1String("WidthLista"))
            v = m_lngWidthLista;
        else if (name == QLatin1String("HeightLista"))
            v = m_lngHeightLista;
        else if (name == QLatin1String("BackColorSel"))
            v = QVariant::fromValue(m_colores[3]);
        else if (name == QLatin1String("BackColorFixed"))
            v = QVariant::fromValue(m_colores[4]);
        else if (name == QLatin1String("BackColor"))
            v = QVariant::fromValue(m_colores[5]);
        else if (name == QLatin1String("strSQLSelect"))
            v = m_strSQLSelect;
        else if (name == QLatin1String("Row"))
            v = m_lngRow;
        else if (name == QLatin1String("Col"))
            v = m_lngCol;
        else if (name == QLatin1String("ColSel"))
            v = m_lngColSel;
        else if (name == QLatin1String("RowSel"))
            v = m_lngRowSel;
        else if (name == QLatin1String("Cols"))
            v = m_lngCols;
        else if (name == QLatin1String("Rows"))
            v = m_lngRows;
        else if (name == QLatin1String("VisibleSel"))
            v = m_booVisibleSel;
        else if (name == QLatin1String("VisibleNReg"))
            v = m_booVisibleNReg;
        else if (name == QLatin1String("VisibleBuscar"))
            v = m_booVisibleBuscar;
        else if (name == QLatin1String("VisibleOrdenar"))
            v = m_booVisibleOrdenar;
        else if (name == QLatin1String("VisibleImprimir"))
            v = m_booVisibleImprimir;
        settings.write(name, v, defecto);
    }
}

void ctrlLista::InitProperties() {
    ListSettings ninguno;
    const int alto = m_lngAltoInicial;
    ReadProperties(ninguno);
    // A control placed new keeps no stored height for its page.
    m_lngAltoInicial = alto;
    aplicarGeometria();
}
