#include "ctlTextBox.h"

#include "AccessKeyAsClick.h"
#include "BFG_FOR.h"
#include "FuncConversionYColecciones.h"
#include "LibraryInternal.h"
#include "core/Geometry.h"
#include "core/Prompts.h"
#include "core/StandardTexts.h"
#include "core/Text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>
#include <vector>

namespace {

const QString kDigitos = QStringLiteral("0123456789");
const QString kMayusculas = QStringLiteral("ABCDEFGHIJKLMNÑOPQRSTUVWXYZ");
const QString kMinusculas = QStringLiteral("abcdefghijklmnñopqrstuvwxyz");

constexpr std::uint32_t kBlanco = 0xFFFFFF;
constexpr std::uint32_t kNegro = 0x000000;
constexpr std::uint32_t kAzul = 0xFF0000; // 0x00BBGGRR: blue
constexpr std::uint32_t kGrisBloqueado = 0xE0E0E0;

QColor colorDeNumero(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

bool esNumerico(const QString& formato) {
    return formato == QLatin1String("IMPORTE") || formato == QLatin1String("NUMERO");
}

// The control character a key press stands for (Ctrl+letter, the clipboard
// keys), or 0 when it is none.
int caracterDeControl(const QKeyEvent* e) {
    if (e->matches(QKeySequence::Copy)) return 3;
    if (e->matches(QKeySequence::Paste)) return 22;
    if (e->matches(QKeySequence::Cut)) return 24;
    const auto mods = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (mods == Qt::ControlModifier && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return e->key() - Qt::Key_A + 1;
    return 0;
}

} // namespace

// The focus moves of every box go through here, so that a box leaves before
// the next one enters, and a move to another window (a message box, a pick
// list) is neither a loss nor a gain of the focus.
class ctlTextBoxFoco {
public:
    static void registrar() {
        static bool conectado = false;
        if (conectado || !qApp) return;
        conectado = true;
        QObject::connect(qApp, &QApplication::focusChanged, qApp,
                         [](QWidget*, QWidget* ahora) { mover(ahora); });
    }
    static void quitar(ctlTextBox* caja) {
        auto& v = enfocadas();
        for (auto it = v.begin(); it != v.end();)
            it = (it->isNull() || *it == caja) ? v.erase(it) : it + 1;
    }

private:
    static std::vector<QPointer<ctlTextBox>>& enfocadas() {
        static std::vector<QPointer<ctlTextBox>> v;
        return v;
    }
    static void mover(QWidget* ahora) {
        if (!ahora) return; // the program lost the focus to another one
        ctlTextBox* nueva = qobject_cast<ctlTextBox*>(ahora->parentWidget());
        if (nueva && nueva->m_txt != ahora) nueva = nullptr;
        // Leaving: the boxes of the same window that held the focus.
        std::vector<QPointer<ctlTextBox>> salen;
        for (const auto& c : enfocadas())
            if (c && c != nueva && c->window() == ahora->window()) salen.push_back(c);
        for (const auto& c : salen) {
            quitar(c);
            if (!c) continue;
            c->m_enfocado = false;
            c->AlPerderFoco();
            if (c) emit c->LostFocus();
        }
        // A leave step that sent the focus on itself has entered the box it
        // chose: the box this move was for never had the focus.
        if (nueva && !nueva->m_enfocado && QApplication::focusWidget() == ahora) {
            nueva->m_enfocado = true;
            enfocadas().push_back(nueva);
            nueva->AlRecibirFoco();
            emit nueva->GotFocus();
        }
    }
};

// Every edit of the inner box passes here, whichever way the text came in
// (typing, the paste keys, the context menu, drag and drop, an input
// method). Typed characters were judged key by key already. Text that
// comes in any other way passes the same character filter (letters turn
// capital where typing turns them) and must fit whole: the length limit,
// the integer room and the decimals of an amount. What cannot be taken
// whole is refused, and the user is told why; nothing is cut. An edit
// that removes text and would overflow the integer room is undone. A
// write of the text by code (setText, which clears the undo history) is
// taken as it is.
class ctlTextBoxLimites : public QValidator {
public:
    explicit ctlTextBoxLimites(ctlTextBox* caja) : QValidator(caja), m_caja(caja) {}

    State validate(QString& texto, int& cursor) const override {
        if (!m_caja->m_txt->isUndoAvailable()) return Acceptable;
        const QString& antes = m_caja->m_textoAnterior;
        if (m_caja->m_tecleando) return m_caja->booRespetaLimites(antes, texto) ? Acceptable : Invalid;
        // The inserted run ends at the cursor; what follows it is the old text's tail.
        const qsizetype fin = qBound(qsizetype(0), qsizetype(cursor), texto.size());
        const qsizetype cola = texto.size() - fin;
        if (cola > antes.size() || texto.right(cola) != antes.right(cola)) return Invalid;
        qsizetype inicio = 0;
        while (inicio < fin && inicio < antes.size() - cola && texto[inicio] == antes[inicio])
            ++inicio;
        if (inicio == fin) return m_caja->booRespetaLimites(antes, texto) ? Acceptable : Invalid;
        QString insertado = texto.mid(inicio, fin - inicio);
        QString rechazados;
        for (QChar& ch : insertado)
            if (!m_caja->booAceptarCaracter(ch, false) && !rechazados.contains(ch)) rechazados += ch;
        if (!rechazados.isEmpty()) {
            m_caja->AvisarRechazo(ctlTextBox::Rechazo::Caracteres, rechazados);
            return Invalid;
        }
        const QString nuevo = texto.left(inicio) + insertado + texto.mid(fin);
        if (!m_caja->booRespetaLimites(antes, nuevo) || m_caja->booSobranDecimales(antes, nuevo)) {
            m_caja->AvisarRechazo(ctlTextBox::Rechazo::Longitud, QString());
            return Invalid;
        }
        texto = nuevo;
        return Acceptable;
    }

private:
    ctlTextBox* m_caja;
};

ctlTextBox::ctlTextBox(QWidget* parent) : QWidget(parent) {
    m_txt = new QLineEdit(this);
    m_txt->setObjectName(QStringLiteral("txt"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_txt);
    setFocusProxy(m_txt);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    m_txt->installEventFilter(this);
    PintarColores(kBlanco, kNegro);
    m_txt->setValidator(new ctlTextBoxLimites(this));
    connect(m_txt, &QLineEdit::textChanged, this, [this](const QString& texto) {
        m_textoAnterior = texto;
        emit Change();
    });
    ctlTextBoxFoco::registrar();
    // Its leave step runs before a button's access key acts.
    AccessKeyAsClick::markLeaveStep(m_txt);
}

ctlTextBox::~ctlTextBox() {
    ctlTextBoxFoco::quitar(this);
}

QSize ctlTextBox::sizeHint() const {
    return {twipsToPixels(2760), twipsToPixels(345)};
}

int ctlTextBox::intAnchoPara(const QString& texto) const {
    // The inner box's frame and the style's room around its contents, then
    // the box's own margin on either side and the cursor beside the text.
    QStyleOptionFrame opt;
    opt.initFrom(m_txt);
    opt.rect = QRect(0, 0, 200, m_txt->sizeHint().height());
    opt.lineWidth =
        m_txt->hasFrame() ? m_txt->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, m_txt) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect contenido = m_txt->style()->subElementRect(QStyle::SE_LineEditContents, &opt, m_txt);
    const QMargins margenes = m_txt->textMargins();
    return opt.rect.width() - contenido.width() + margenes.left() + margenes.right() + 2 * 2 + 1 +
           m_txt->fontMetrics().horizontalAdvance(texto);
}

void ctlTextBox::AnchoParaTextos(const QStringList& textos) {
    int ancho = minimumWidth();
    for (const QString& t : textos)
        ancho = qMax(ancho, intAnchoPara(t));
    setMinimumWidth(ancho);
}

QString ctlTextBox::strImporteMayor() {
    return FuncConversionYColecciones::strCurrencyMEM_PAN(
        -Currency::fromPlainText(QStringLiteral("99999999999.99")), true, 2, false);
}

bool ctlTextBox::booTabStop() const {
    return m_tabStop;
}

void ctlTextBox::booTabStop(bool valor) {
    m_tabStop = valor;
    if (!m_bloqueado)
        m_txt->setFocusPolicy(valor ? Qt::StrongFocus : Qt::ClickFocus); // a locked box stays out
}

QString ctlTextBox::strCaracteresAceptados() const {
    if (esNumerico(m_formato))
        return kDigitos + QStringLiteral(",.") + (m_signo ? QStringLiteral("-") : QString());
    if (m_formato == QLatin1String("CODIGO")) return kDigitos;
    if (m_formato != QLatin1String("TEXTO") || booCualquierCaracter) return {};
    QString s;
    if (booDigitos) s += kDigitos;
    if (booAlfabeticos) s += kMayusculas + kMinusculas;
    if (booEspacios) s += QLatin1Char(' ');
    return s + strOtrosCaracteres;
}

void ctlTextBox::Enfocar() {
    EnfocarControl(this);
    // The box's own focus handling runs again even when it already had the focus.
    if (m_txt->hasFocus()) AlRecibirFoco();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

namespace {
bool puedeRecibirFoco(const QWidget* w) {
    return w->isEnabled() && w->isVisibleTo(w->window()) && (w->focusPolicy() & Qt::TabFocus) &&
           (!w->focusProxy() || puedeRecibirFoco(w->focusProxy()));
}
} // namespace

void ctlTextBox::EnfocarControl(QWidget* control) {
    if (!control) return;
    QWidget* w = control;
    while (!puedeRecibirFoco(w)) {
        w = w->nextInFocusChain();
        if (!w || w == control || w->window() != control->window()) return;
    }
    w->setFocus(Qt::OtherFocusReason);
}

void ctlTextBox::strCodigo(const QString& valor) {
    m_codigo = trimBlanks(valor).toUpper();
}

std::int32_t ctlTextBox::lngCodigo() const {
    try {
        // The number at the start, as a numeric reader takes it: blanks skipped,
        // an optional sign, digits and "." with decimals.
        QString t;
        for (QChar c : m_codigo)
            if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) t += c;
        qsizetype i = 0;
        bool negativo = false;
        if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
            negativo = t[i++] == QLatin1Char('-');
        QString entera, decimales;
        while (i < t.size() && LibraryInternal::isDigit(t[i]))
            entera += t[i++];
        if (i < t.size() && t[i] == QLatin1Char('.')) {
            ++i;
            while (i < t.size() && LibraryInternal::isDigit(t[i]))
                decimales += t[i++];
        }
        if (entera.isEmpty() && decimales.isEmpty()) return 0;
        return LibraryInternal::int32HalfEven(negativo, entera, decimales);
    } catch (...) {
        return 0;
    }
}

QString ctlTextBox::Text() const {
    return trimBlanks(m_txt->text());
}

void ctlTextBox::Text(const QString& valor) {
    m_txt->setText(trimBlanks(valor));
}

void ctlTextBox::lngMaxLength(std::int32_t valor) {
    m_maxLength = valor;
}

void ctlTextBox::strToolTipText(const QString& valor) {
    m_txt->setToolTip(valor);
}

void ctlTextBox::intAlineacion(int valor) {
    switch (static_cast<std::int16_t>(valor)) {
    case 1:
        m_txt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case 2:
        m_txt->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        break;
    default:
        m_txt->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    }
}

bool ctlTextBox::Enabled() const {
    return m_txt->isEnabled();
}

void ctlTextBox::Enabled(bool valor) {
    m_txt->setEnabled(valor);
    lngBackColor(static_cast<std::int32_t>(kBlanco));
}

std::int32_t ctlTextBox::lngBackColor() const {
    const QColor c = m_txt->palette().color(QPalette::Active, QPalette::Base);
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

void ctlTextBox::lngBackColor(std::int32_t valor) {
    QPalette p = m_txt->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(grupo, QPalette::Base, colorDeNumero(static_cast<std::uint32_t>(valor)));
    m_txt->setPalette(p);
}

void ctlTextBox::booSigno(bool valor) {
    m_signo = valor;
}

void ctlTextBox::strFormato(const QString& valor) {
    static const QStringList formatos = {"TEXTO", "NUMERO", "IMPORTE", "CODIGO", "FECHA", "HORA"};
    const QString f = trimBlanks(valor).toUpper();
    m_formato = formatos.contains(f) ? f : QStringLiteral("TEXTO");
}

void ctlTextBox::booMayusculas(bool valor) {
    m_mayusculas = valor;
}

void ctlTextBox::Bloquear(bool valor) {
    m_bloqueado = valor;
    m_txt->setReadOnly(valor);
    m_txt->setFocusPolicy(valor ? Qt::NoFocus : (m_tabStop ? Qt::StrongFocus : Qt::ClickFocus));
    lngBackColor(static_cast<std::int32_t>(valor ? kGrisBloqueado : kBlanco));
}

bool ctlTextBox::booComoBloqueado(bool valor) const {
    const Qt::FocusPolicy foco = valor ? Qt::NoFocus : (m_tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    const QColor fondo = colorDeNumero(valor ? kGrisBloqueado : kBlanco);
    const QPalette& p = m_txt->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        if (p.color(grupo, QPalette::Base) != fondo) return false;
    return m_bloqueado == valor && m_txt->isReadOnly() == valor && m_txt->focusPolicy() == foco;
}

void ctlTextBox::PintarColores(std::uint32_t fondo, std::uint32_t texto) {
    QPalette p = m_txt->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(grupo, QPalette::Base, colorDeNumero(fondo));
        p.setColor(grupo, QPalette::Text, colorDeNumero(texto));
    }
    m_txt->setPalette(p);
}

void ctlTextBox::AlRecibirFoco() {
    strValorGotFocus = m_txt->text();
    m_txt->setSelection(0, static_cast<int>(m_txt->text().size()));
    PintarColores(kAzul, kBlanco);
}

void ctlTextBox::AlPerderFoco() {
    m_txt->deselect();
    PintarColores(m_bloqueado ? kGrisBloqueado : kBlanco, kNegro);
    const QString texto = trimBlanks(m_txt->text());
    if (texto.isEmpty() || !esNumerico(m_formato)) return;
    QString signo, entera, decimales;
    BFG_FOR::voidTrocearNumeroPantalla(texto, signo, entera, decimales);
    const int hueco = lngNumeroMaximoDigitos - lngDecimales;
    if (hueco <= 0) return;
    // Only excess decimals are cut. An integer part beyond its room is left
    // as typed, for the validation to refuse: dropping digits would turn the
    // amount into a different one.
    if (decimales.size() <= lngDecimales || !booCortarDecimales) return;
    decimales.truncate(qMax(0, lngDecimales));
    if (entera.isEmpty()) entera = QStringLiteral("0");
    QString nuevo = signo + entera;
    if (!decimales.isEmpty()) nuevo += QLatin1Char(',') + decimales;
    m_txt->setText(nuevo);
}

// True when typing ch where the cursor stands would make the integer part of
// an amount longer than its room (and longer than it already is).
bool ctlTextBox::booSuperaParteEntera(QChar ch) const {
    const QString actual = m_txt->text();
    int desde = m_txt->cursorPosition(), largo = 0;
    if (m_txt->hasSelectedText()) {
        desde = m_txt->selectionStart();
        largo = static_cast<int>(m_txt->selectedText().size());
    }
    return !booRespetaLimites(actual, actual.left(desde) + ch + actual.mid(desde + largo));
}

qsizetype ctlTextBox::lngLargo(const QString& texto) const {
    if (!esNumerico(m_formato)) return texto.size();
    return texto.size() - texto.count(QLatin1Char('.')) - texto.count(QLatin1Char(','));
}

bool ctlTextBox::booRespetaLimites(const QString& antes, const QString& despues) const {
    const qsizetype largo = lngLargo(despues);
    if (largo > qMax(0, m_maxLength) && largo > lngLargo(antes)) return false;
    const int hueco = lngNumeroMaximoDigitos - lngDecimales;
    if (!esNumerico(m_formato) || hueco <= 0) return true;
    QString s, enteraAntes, enteraDespues, d;
    BFG_FOR::voidTrocearNumeroPantalla(antes, s, enteraAntes, d);
    BFG_FOR::voidTrocearNumeroPantalla(despues, s, enteraDespues, d);
    return enteraDespues.size() <= hueco || enteraDespues.size() <= enteraAntes.size();
}

bool ctlTextBox::booAceptarCaracter(QChar& ch, bool booLongitud) const {
    const ushort c = ch.unicode();
    if (c == 8 || c == 9) return booLongitud;
    if (c >= 127 && ch != QChar(0x00F1) && ch != QChar(0x00D1)) return false;
    if (c < 127 && (QStringLiteral("<>[]'\"|*").contains(ch) || c == 10 || c == 13)) return false;
    // The length counts what the limit counts: a separator of an amount adds nothing to it.
    if (booLongitud && lngLargo(m_txt->text()) >= m_maxLength && !m_txt->hasSelectedText() &&
        lngLargo(QString(ch)) > 0)
        return false;
    if (m_formato == QLatin1String("TEXTO") && m_mayusculas) ch = ch.toUpper();
    const QString aceptados = strCaracteresAceptados();
    if (!aceptados.isEmpty() && !aceptados.contains(ch)) return false;
    if (!strProhibidos.isEmpty() && strProhibidos.contains(ch)) return false;
    return true;
}

int ctlTextBox::lngCifrasAdmitidas() const {
    const int hueco = lngNumeroMaximoDigitos - lngDecimales;
    return esNumerico(m_formato) && hueco > 0 ? qMin(hueco, qMax(0, m_maxLength)) : qMax(0, m_maxLength);
}

bool ctlTextBox::booSobranDecimales(const QString& antes, const QString& despues) const {
    if (!esNumerico(m_formato) || lngNumeroMaximoDigitos - lngDecimales <= 0) return false;
    QString s, e, decimalesAntes, decimalesDespues;
    BFG_FOR::voidTrocearNumeroPantalla(antes, s, e, decimalesAntes);
    BFG_FOR::voidTrocearNumeroPantalla(despues, s, e, decimalesDespues);
    return decimalesDespues.size() > qMax(0, lngDecimales) && decimalesDespues.size() > decimalesAntes.size();
}

void ctlTextBox::AvisarRechazo(Rechazo motivo, const QString& caracteres) {
    // Told once the edit has been undone, outside the box's own handling.
    QPointer<ctlTextBox> caja(this);
    QTimer::singleShot(0, this, [caja, motivo, caracteres] {
        if (!caja) return;
        const QString idioma = standardTextsLanguage();
        QString texto;
        if (motivo == Rechazo::Caracteres) {
            QStringList lista;
            for (QChar c : caracteres)
                lista << (c.isPrint() && !c.isSpace()
                              ? QString(c)
                              : QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
            texto = textFor(idioma, "No se ha pegado el texto: esta casilla no admite estos caracteres: %1.",
                            "Ez da testua itsatsi: lauki honek ez ditu karaktere hauek onartzen: %1.")
                        .arg(lista.join(QLatin1Char(' ')));
        } else if (motivo == Rechazo::Tecleo) {
            texto = textFor(idioma, "No se ha añadido \"%1\": no cabe en esta casilla, que admite %2 cifras.",
                            "Ez da \"%1\" gehitu: ez da lauki honetan sartzen; %2 zifra onartzen ditu.")
                        .arg(caracteres)
                        .arg(caja->lngCifrasAdmitidas());
        } else {
            texto = textFor(idioma, "No se ha pegado el texto: no cabe entero en esta casilla.",
                            "Ez da testua itsatsi: ez da osorik sartzen lauki honetan.");
        }
        try {
            prompts().message(texto, Msg::Exclamation, caja->window()->windowTitle());
        } catch (...) {
        }
    });
}

bool ctlTextBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_txt || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    if (int control = caracterDeControl(e)) {
        QChar ch(control);
        return !booAceptarCaracter(ch); // refused: the key never reaches the box
    }
    const QString texto = e->text();
    if (texto.isEmpty()) return false; // movement keys, Delete, function keys
    const QChar primero = texto.at(0);
    // Return and Enter never enter the single-line box; the form's Enter as
    // Tab sees them first. Backspace and Tab pass.
    if (primero.unicode() < 32 || primero.unicode() == 127) {
        if (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Tab ||
            e->key() == Qt::Key_Backtab || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter ||
            e->key() == Qt::Key_Escape)
            return false;
    }
    // Each typed character in turn, inserted here so that the edit is known as typed.
    for (QChar ch : texto) {
        QChar c = ch;
        if (booAceptarCaracter(c) && !booSuperaParteEntera(c) && !m_txt->isReadOnly()) {
            m_tecleando = true;
            m_txt->insert(QString(c));
            m_tecleando = false;
            continue;
        }
        // A character the box takes but has no room for.
        QChar sinLimite = ch;
        if (booAvisarSiNoCabe && !m_txt->isReadOnly() && booAceptarCaracter(sinLimite, false) &&
            lngLargo(QString(sinLimite)) > 0) {
            AvisarRechazo(Rechazo::Tecleo, QString(sinLimite));
            break;
        }
    }
    return true;
}
