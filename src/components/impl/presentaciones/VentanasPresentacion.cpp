#include "VentanasPresentacion.h"

#include "core/Codec.h"
#include "core/RuntimeError.h"
#include "core/Text.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

QString clave(const QString& pantalla, const QString& control, int indice) {
    return QStringLiteral("%1|%2|%3").arg(pantalla.toUpper(), control.toUpper()).arg(indice);
}

// A window's single close button, with the screen's caption.
QPushButton* botonCerrar(QDialog& ventana, QVBoxLayout& caja, const QString& texto) {
    auto* botones = new QDialogButtonBox(&ventana);
    auto* cmd = botones->addButton(texto, QDialogButtonBox::AcceptRole);
    cmd->setObjectName(QStringLiteral("Cmd_0"));
    QObject::connect(cmd, &QPushButton::clicked, &ventana, &QDialog::accept);
    caja.addWidget(botones);
    return cmd;
}

// The message list's lines wrapped to the list's width: each line as tall
// as its whole text needs (the tree view asks a row's height without the
// column's width, so the width is the delegate's to find).
class LineasEnteras : public QStyledItemDelegate {
public:
    explicit LineasEnteras(QTreeWidget* arbol) : QStyledItemDelegate(arbol), m_arbol(arbol) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.features |= QStyleOptionViewItem::WrapText;
        opt.rect = QRect(0, 0, std::max(1, anchoCelda(index)), 1);
        return m_arbol->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), m_arbol);
    }

private:
    // The column's width less the indentation of the item's level.
    int anchoCelda(const QModelIndex& index) const {
        int nivel = m_arbol->rootIsDecorated() ? 1 : 0;
        for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
            ++nivel;
        return m_arbol->columnWidth(index.column()) - nivel * m_arbol->indentation();
    }
    QTreeWidget* m_arbol;
};

// The room a window manager's borders take beside a window, in pixels.
constexpr int kBordesVentana = 16;

// The width the list needs to hold its longest word whole, as a word
// cannot wrap (a name written without blanks): the word in its entry's
// font beside the entry's indentation and margins, the list's frame and
// its scroll bar.
int anchoPalabraMayor(const QTreeWidget* arbol) {
    const int margen = 2 * (arbol->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, arbol) + 1);
    const int marco =
        2 * arbol->frameWidth() + arbol->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, arbol);
    int mayor = 0;
    std::function<void(const QTreeWidgetItem*, int)> medir = [&](const QTreeWidgetItem* item, int nivel) {
        const QFontMetrics metricas(item->font(0));
        for (const QString& palabra : item->text(0).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            mayor = std::max(mayor, metricas.horizontalAdvance(palabra) + nivel * arbol->indentation());
        for (int i = 0; i < item->childCount(); ++i)
            medir(item->child(i), nivel + 1);
    };
    for (int i = 0; i < arbol->topLevelItemCount(); ++i)
        medir(arbol->topLevelItem(i), arbol->rootIsDecorated() ? 1 : 0);
    return mayor + margen + marco + 2;
}

} // namespace

void TextosPresentacion::Cargar(Database& bd, const QString& strIdioma) {
    m_textos.clear();
    const bool eus = basqueWhenE(strIdioma);
    const QueryResult titulos = bd.query(
        QStringLiteral("SELECT PANTALLA, TITULO_CAS, TITULO_EUS FROM PANTALLAS WHERE PANTALLA IN "
                       "('F_PRESENTACIONES', 'F_PROGRESO', 'F_FICHERO_ERRORES', 'F_LISTA_MENSAJES')"));
    for (const auto& f : titulos.rows) {
        const QString cas = f[1].toText(), vasco = f[2].toText();
        m_textos.insert(clave(f[0].toText(), QString(), -2), eus && !vasco.isEmpty() ? vasco : cas);
    }
    const QueryResult textos = bd.query(QStringLiteral(
        "SELECT PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS WHERE PANTALLA IN "
        "('F_PRESENTACIONES', 'F_PROGRESO', 'F_FICHERO_ERRORES', 'F_LISTA_MENSAJES')"));
    for (const auto& f : textos.rows) {
        const QString cas = f[3].toText(), vasco = f[4].toText();
        m_textos.insert(clave(f[0].toText(), f[1].toText(), f[2].toText().toInt()),
                        eus && !vasco.isEmpty() ? vasco : cas);
    }
}

QString TextosPresentacion::strTitulo(const QString& strPantalla) const {
    return m_textos.value(clave(strPantalla, QString(), -2));
}

QString TextosPresentacion::strTexto(const QString& strPantalla, const QString& strControl,
                                     int intIndice) const {
    return m_textos.value(clave(strPantalla, strControl, intIndice));
}

// ---- Progress window

VentanaProgresoImpl::VentanaProgresoImpl(const TextosPresentacion& textos, QWidget* propietario)
    : QDialog(propietario) {
    setObjectName(QStringLiteral("F_PROGRESO"));
    setWindowTitle(textos.strTitulo(QStringLiteral("F_PROGRESO")));
    // The run goes on while it is shown; the user waits for it.
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* caja = new QVBoxLayout(this);
    m_lbl = new QLabel(textos.strTexto(QStringLiteral("F_PROGRESO"), QStringLiteral("lblTexto")), this);
    m_lbl->setObjectName(QStringLiteral("lblTexto"));
    m_lbl->setMinimumWidth(360);
    m_barra = new QProgressBar(this);
    m_barra->setObjectName(QStringLiteral("prgBarra"));
    caja->addWidget(m_lbl);
    caja->addWidget(m_barra);
}

void VentanaProgresoImpl::Mostrar(QWidget* propietario) {
    m_barra->setRange(lngMinimo, std::max(lngMinimo, lngmaximo));
    m_valor = lngMinimo;
    m_barra->setValue(m_valor);
    if (propietario) {
        adjustSize();
        move(propietario->window()->frameGeometry().center() - rect().center());
    }
    show();
    Pintar();
}

void VentanaProgresoImpl::Avanzar(const QString& strTexto) {
    m_lbl->setText(strTexto);
    AjustarAncho();
    if (booAutoIncremento) {
        m_valor += lngIncremento;
        if (m_valor > lngmaximo) m_valor = booAutoReverse ? lngMinimo : lngmaximo;
    }
    m_barra->setValue(m_valor);
    Pintar();
}

int VentanaProgresoImpl::lngValor() const {
    return m_valor;
}

QString VentanaProgresoImpl::strTexto() const {
    return m_lbl->text();
}

void VentanaProgresoImpl::MostrarModulo(const QString& strTexto) {
    m_lbl->setText(strTexto);
    AjustarAncho();
    m_barra->setRange(0, 0);
    Pintar();
}

void VentanaProgresoImpl::Descargar(bool) {
    hide();
}

void VentanaProgresoImpl::Refresh() {
    if (isVisible()) Pintar();
}

// A text wider than the window (the longest name of a declarant) widens it
// at once around its centre, within the screen: the run processes no
// events that would do it later.
void VentanaProgresoImpl::AjustarAncho() {
    const int antes = width();
    const int pide = sizeHint().width();
    if (pide <= antes) return;
    resize(pide, height());
    if (!isVisible()) return;
    int izquierda = x() - (width() - antes) / 2;
    if (const QScreen* pantalla = screen()) {
        const QRect area = pantalla->availableGeometry();
        izquierda = std::max(area.left(), std::min(izquierda, area.right() + 1 - frameGeometry().width()));
    }
    move(izquierda, y());
}

// A synchronous paint of the window only: the run does not hand control to
// the event loop, so no user input can reach the program meanwhile.
void VentanaProgresoImpl::Pintar() {
    if (isVisible()) repaint();
}

// ---- Error-file viewer

VisorFicheroErrores::VisorFicheroErrores(const TextosPresentacion& textos, const QString& strFichero,
                                         QWidget* propietario)
    : QDialog(propietario) {
    const QString pantalla = QStringLiteral("F_FICHERO_ERRORES");
    setObjectName(pantalla);
    setWindowTitle(textos.strTitulo(pantalla));
    auto* caja = new QVBoxLayout(this);
    QFile f(strFichero);
    QString titulo;
    if (f.open(QIODevice::ReadOnly)) {
        // The module writes Windows-1252 with CR LF.
        m_contenido = Cp1252::decode(f.readAll());
        m_contenido.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        titulo = textos.strTexto(pantalla, QStringLiteral("lblTitulo"));
    } else {
        titulo = textos.strTexto(pantalla, QStringLiteral("lblVacio"));
    }
    auto* lbl = new QLabel(titulo, this);
    lbl->setObjectName(QStringLiteral("lblTitulo"));
    auto* txt = new QPlainTextEdit(m_contenido, this);
    txt->setObjectName(QStringLiteral("txtErrores"));
    txt->setReadOnly(true);
    txt->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The records are fixed-width: a fixed-pitch font keeps their columns.
    txt->setFont(QFont(QStringLiteral("Monospace")));
    txt->setMinimumSize(640, 320);
    caja->addWidget(lbl);
    caja->addWidget(txt);
    botonCerrar(*this, *caja, textos.strTexto(pantalla, QStringLiteral("Cmd"), 0));
}

QString VisorFicheroErrores::strContenido() const {
    return m_contenido;
}

// ---- Message list

void ListaMensajesImpl::AgregarGrupo(const QString& strCabecera, const QString& strClave,
                                     const QString& strDetalle, bool booExpandido, const QString& strTipo) {
    for (const auto& g : m_grupos)
        if (g.strClave.compare(strClave, Qt::CaseInsensitive) == 0)
            throw RuntimeError(QStringLiteral("ListaMensajes: el grupo %1 ya existe.").arg(strClave));
    m_grupos.push_back({strCabecera, strClave, strDetalle, strTipo, booExpandido, {}});
}

void ListaMensajesImpl::AgregarMensajes(const QString& strClave, const Collection& colTextos) {
    for (auto& g : m_grupos) {
        if (g.strClave.compare(strClave, Qt::CaseInsensitive) != 0) continue;
        for (const auto& e : colTextos.entries())
            g.colTextos << e->value.toText();
        return;
    }
    throw RuntimeError(QStringLiteral("ListaMensajes: el grupo %1 no existe.").arg(strClave));
}

void ListaMensajesImpl::Mostrar(QWidget* frmPropietario, bool booModal) {
    const QString pantalla = QStringLiteral("F_LISTA_MENSAJES");
    auto* ventana = new QDialog(frmPropietario);
    ventana->setObjectName(pantalla);
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    QString titulo = m_textos.strTitulo(pantalla);
    if (!strModelo.isEmpty())
        titulo += QStringLiteral(" - ") + m_textos.strTexto(pantalla, QStringLiteral("lblModelo")) +
                  QLatin1Char(' ') + strModelo;
    ventana->setWindowTitle(titulo);
    auto* caja = new QVBoxLayout(ventana);
    auto* arbol = new QTreeWidget(ventana);
    arbol->setObjectName(QStringLiteral("treMensajes"));
    arbol->setHeaderHidden(true);
    arbol->setMinimumSize(560, 300);
    // Every heading and message whole: wrapped to the list's width, never
    // cut at its right edge; the rows are laid out again when it changes.
    arbol->setWordWrap(true);
    arbol->setUniformRowHeights(false);
    arbol->setTextElideMode(Qt::ElideNone);
    arbol->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    arbol->header()->setStretchLastSection(true);
    arbol->setItemDelegate(new LineasEnteras(arbol));
    QObject::connect(arbol->header(), &QHeaderView::sectionResized, arbol,
                     [arbol] { arbol->doItemsLayout(); });
    auto linea = [](QTreeWidgetItem* item, const QString& texto) {
        item->setText(0, texto);
        item->setToolTip(0, texto);
        return item;
    };
    for (const auto& g : m_grupos) {
        auto* rama = linea(new QTreeWidgetItem(arbol), g.strCabecera);
        QFont negrita = rama->font(0);
        negrita.setBold(true);
        rama->setFont(0, negrita);
        if (!g.strDetalle.isEmpty()) linea(new QTreeWidgetItem(rama), g.strDetalle);
        for (const auto& t : g.colTextos)
            linea(new QTreeWidgetItem(rama), t);
        rama->setExpanded(g.booExpandido);
    }
    // The list widens for a word longer than its width, as far as the screen has room.
    if (const QScreen* pantalla =
            frmPropietario ? frmPropietario->screen() : QGuiApplication::primaryScreen()) {
        // The window's own margins and the borders a window manager draws around it.
        const int cabe = pantalla->availableGeometry().width() - caja->contentsMargins().left() -
                         caja->contentsMargins().right() - kBordesVentana;
        arbol->setMinimumWidth(std::max(arbol->minimumWidth(), std::min(anchoPalabraMayor(arbol), cabe)));
    }
    caja->addWidget(arbol);
    botonCerrar(*ventana, *caja, m_textos.strTexto(pantalla, QStringLiteral("Cmd"), 0));
    m_ventana = ventana;
    if (booModal)
        ventana->exec();
    else
        ventana->show();
}
