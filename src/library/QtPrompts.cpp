#include "QtPrompts.h"

#include "core/StandardTexts.h"
#include "core/Text.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace {
struct ButtonRow {
    int style;
    std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;
};

const std::vector<ButtonRow>& buttonTable() {
    static const std::vector<ButtonRow> table = {
        {Msg::OkOnly, {{QMessageBox::Ok, Msg::Ok}}},
        {Msg::OkCancel, {{QMessageBox::Ok, Msg::Ok}, {QMessageBox::Cancel, Msg::Cancel}}},
        {Msg::AbortRetryIgnore,
         {{QMessageBox::Abort, Msg::Abort},
          {QMessageBox::Retry, Msg::Retry},
          {QMessageBox::Ignore, Msg::Ignore}}},
        {Msg::YesNoCancel,
         {{QMessageBox::Yes, Msg::Yes}, {QMessageBox::No, Msg::No}, {QMessageBox::Cancel, Msg::Cancel}}},
        {Msg::YesNo, {{QMessageBox::Yes, Msg::Yes}, {QMessageBox::No, Msg::No}}},
        {Msg::RetryCancel, {{QMessageBox::Retry, Msg::Retry}, {QMessageBox::Cancel, Msg::Cancel}}},
    };
    return table;
}

// The buttons speak the program's language, in the words the workstation's
// own boxes used.
QString buttonText(int answer) {
    const bool basque = standardTextsLanguage() == QLatin1String("E");
    switch (answer) {
    case Msg::Ok:
        return basque ? QStringLiteral("Onartu") : QStringLiteral("Aceptar");
    case Msg::Cancel:
        return basque ? QStringLiteral("Utzi") : QStringLiteral("Cancelar");
    case Msg::Abort:
        return basque ? QStringLiteral("Eten") : QStringLiteral("Anular");
    case Msg::Retry:
        return basque ? QStringLiteral("Saiatu berriro") : QStringLiteral("Reintentar");
    case Msg::Ignore:
        return basque ? QStringLiteral("Ez ikusi") : QStringLiteral("Omitir");
    case Msg::Yes:
        return basque ? QStringLiteral("Bai") : QStringLiteral("Sí");
    case Msg::No:
        return basque ? QStringLiteral("Ez") : QStringLiteral("No");
    default:
        return QString();
    }
}

} // namespace

QWidget* dialogParent() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint)) return w;
    return nullptr;
}

void keepAboveParent(QWidget* dialog) {
    const QWidget* parent = dialog->parentWidget();
    if (parent && (parent->window()->windowFlags() & Qt::WindowStaysOnTopHint))
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

namespace {

QMessageBox::Icon iconFor(int style) {
    switch (Msg::iconOf(style)) {
    case Msg::Critical:
        return QMessageBox::Critical;
    case Msg::Question:
        return QMessageBox::Question;
    case Msg::Exclamation:
        return QMessageBox::Warning;
    case Msg::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}
} // namespace

void widenForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont negrita = box.font();
    negrita.setBold(true);
    // Room for the title in a bold face, the window's icon and its three title buttons.
    const int ancho = QFontMetrics(negrita).horizontalAdvance(box.windowTitle()) + 140;
    grid->addItem(new QSpacerItem(ancho, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
                  1, grid->columnCount());
}

void fitToScreen(QMessageBox& box, const QRect& available) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!grid || !label || grid->indexOf(label) < 0) return;
    // What the window manager's frame and title take around the box.
    constexpr int kFrame = 48;
    // The width the text gets: its own, up to the width a message box wraps at.
    label->setWordWrap(false);
    const int wrapAt = std::max(std::min(available.width() / 2, 500), 200);
    const int width = std::min(label->sizeHint().width(), wrapAt);
    label->setWordWrap(true);
    const int textHeight = label->heightForWidth(width);
    // Everything else the box holds: icon, buttons, margins.
    label->setVisible(false);
    grid->invalidate();
    const int rest = grid->totalSizeHint().height();
    const int room = std::max(available.height() - kFrame - rest, 3 * label->fontMetrics().lineSpacing());
    if (textHeight <= room) {
        label->setVisible(true);
        return;
    }
    // The box keeps its label (its text, what Ctrl+C copies) hidden; a copy
    // of it scrolls in its place.
    auto* copy = new QLabel(label->text());
    copy->setObjectName(QStringLiteral("textoDesplazable"));
    copy->setTextFormat(label->textFormat());
    copy->setTextInteractionFlags(label->textInteractionFlags());
    copy->setOpenExternalLinks(label->openExternalLinks());
    copy->setAlignment(label->alignment());
    copy->setContentsMargins(label->contentsMargins());
    copy->setWordWrap(true);
    auto* pane = new QScrollArea(&box);
    pane->setObjectName(QStringLiteral("zonaTexto"));
    pane->setFrameShape(QFrame::NoFrame);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane->setWidgetResizable(true);
    pane->setWidget(copy);
    pane->setFixedSize(width + pane->verticalScrollBar()->sizeHint().width(), room);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    grid->addWidget(pane, row, column, rowSpan, columnSpan);
}

namespace {
// The X display the program shows on, where it is one.
xcb_connection_t* x11Connection() {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

template <typename Reply> using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

// Whether a compositing manager draws the screen of the window: it keeps
// each window's own image, so that what a closed window uncovered is drawn
// without the windows under it.
bool composited(xcb_connection_t* x, xcb_window_t window) {
    const XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(x, xcb_query_tree(x, window), nullptr),
                                              &std::free);
    if (!tree) return false;
    int screen = 0;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(x)); it.rem && it.data->root != tree->root;
         xcb_screen_next(&it))
        ++screen;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    const XReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, static_cast<uint16_t>(name.size()), name.constData()),
                              nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) return false;
    const XReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, atom->atom), nullptr), &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}

// What the box covered of the windows under it, in each window's own
// coordinates, as long as the window system has not told the window to draw
// it again. Under it is the window it belongs to, which was the active one:
// the other windows' part may lie under that one, where nothing is
// uncovered. A box that belongs to none may be over any of them.
class Descubierto : public QObject {
public:
    explicit Descubierto(const QWidget& box) {
        const QWidget* duena = box.parentWidget() ? box.parentWidget()->window() : nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            QWindow* ventana = w->windowHandle();
            if (w == &box || !w->isVisible() || !ventana || (duena && w != duena)) continue;
            const QRect parte = box.geometry() & ventana->geometry();
            if (!parte.isEmpty()) m_pendiente.insert(ventana, parte.translated(-ventana->position()));
        }
    }
    // Reads the window system's events, user input left for later, until
    // everything is to be drawn again or the time is up.
    void esperar(std::chrono::milliseconds limite) {
        if (m_pendiente.isEmpty()) return;
        QEventLoop bucle;
        m_bucle = &bucle;
        QTimer::singleShot(limite, &bucle, &QEventLoop::quit);
        qApp->installEventFilter(this);
        bucle.exec(QEventLoop::ExcludeUserInputEvents);
        qApp->removeEventFilter(this);
        m_bucle = nullptr;
    }

protected:
    bool eventFilter(QObject* receptor, QEvent* e) override {
        // An expose of a window already shown comes as a paint event of the
        // window; one not shown before draws itself whole.
        if ((e->type() == QEvent::Paint || e->type() == QEvent::Expose) && receptor->isWindowType()) {
            auto it = m_pendiente.find(static_cast<QWindow*>(receptor));
            if (it != m_pendiente.end()) {
                if (e->type() == QEvent::Paint)
                    *it -= static_cast<QPaintEvent*>(e)->region();
                else
                    *it = QRegion();
                if (it->isEmpty()) m_pendiente.erase(it);
                if (m_pendiente.isEmpty() && m_bucle) m_bucle->quit();
            }
        }
        return false;
    }

private:
    QHash<QWindow*, QRegion> m_pendiente;
    QEventLoop* m_bucle = nullptr;
};

// Draws again what the hidden box covered of the program's other windows.
void drawUncovered(const QWidget& box) {
    // Under X without a compositing manager, the windows under the box are
    // told to draw what it uncovered only once it is gone from the screen:
    // with a window manager, when the manager takes its frame away, a while
    // after the box itself was hidden; until that is read the screen keeps
    // showing the box. It is waited for here (the interface thread's one
    // wait for the window system, bounded, reading no user input), so that
    // a step that holds the thread after an answer leaves no box behind.
    xcb_connection_t* x = x11Connection();
    if (x && !composited(x, static_cast<xcb_window_t>(box.winId())))
        Descubierto(box).esperar(std::chrono::milliseconds(300));
    // Every window drawn on the screen again, the box's area with it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &box && w->isVisible()) w->repaint();
    if (x) xcb_flush(x);
}
} // namespace

int QtPrompts::message(const QString& text, int style, const QString& title) {
    QMessageBox box(iconFor(style), title, text, QMessageBox::NoButton, dialogParent());
    keepAboveParent(&box);
    widenForTitle(box);
    const auto& table = buttonTable();
    int kind = Msg::buttonsOf(style);
    const ButtonRow& row = kind < static_cast<int>(table.size()) ? table[kind] : table[0];
    for (const auto& b : row.buttons)
        box.addButton(b.first)->setText(buttonText(b.second));
    size_t def = static_cast<size_t>(Msg::defaultButtonOf(style));
    if (def < row.buttons.size()) box.setDefaultButton(row.buttons[def].first);
    if (const QScreen* screen = box.screen()) fitToScreen(box, screen->availableGeometry());
    auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    // What follows an answer may take a while before the next event is read
    // (a restore waiting for the database): the windows it covered are drawn
    // again now, so that the answered box is gone from the screen meanwhile.
    box.hide();
    drawUncovered(box);
    for (const auto& b : row.buttons)
        if (b.first == clicked) return b.second;
    // Closing the box with Escape answers Cancel where there is one, else the last button.
    for (const auto& b : row.buttons)
        if (b.second == Msg::Cancel) return Msg::Cancel;
    return row.buttons.back().second;
}

QString QtPrompts::input(const QString& prompt, const QString& title, const QString& defaultText) {
    bool ok = false;
    QString text = QInputDialog::getText(dialogParent(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}

int QtPrompts::popupMenu(const QStringList& entries) {
    QMenu menu(QApplication::activeWindow());
    std::vector<QAction*> actions;
    for (const QString& e : entries)
        actions.push_back(e == QLatin1String("-") ? menu.addSeparator() : menu.addAction(e));
    QAction* chosen = menu.exec(QCursor::pos());
    for (size_t i = 0; i < actions.size(); ++i)
        if (chosen && actions[i] == chosen) return static_cast<int>(i);
    return -1;
}

namespace {
// Qt writes a file's date in the machine's language; ours follow the
// program's. Everything else passes as the dialog's model has it.
class FechasEnIdioma : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index.column() == kColumnaFecha)
            if (const auto* ficheros = qobject_cast<const QFileSystemModel*>(sourceModel())) {
                const QDateTime fecha = ficheros->lastModified(mapToSource(index));
                if (fecha.isValid()) return fileDialogLocale().toString(fecha, QLocale::ShortFormat);
            }
        return QIdentityProxyModel::data(index, role);
    }

private:
    static constexpr int kColumnaFecha = 3; // name, size, type, date modified
};

// One of our file dialogs, ready to ask: above the window it belongs to, its
// dates in the program's language.
QString askFile(const QString& title, const QString& path, const QString& filter, QFileDialog::FileMode mode,
                QFileDialog::AcceptMode accept) {
    QFileDialog dialog(dialogParent(), title, path, filter);
    keepAboveParent(&dialog);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    if (mode == QFileDialog::Directory) dialog.setOption(QFileDialog::ShowDirsOnly, true);
    datesInLanguage(dialog);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}
} // namespace

QLocale fileDialogLocale() {
    return basqueWhenE(standardTextsLanguage()) ? QLocale(QLocale::Basque, QLocale::Spain)
                                                : QLocale(QLocale::Spanish, QLocale::Spain);
}

void datesInLanguage(QFileDialog& dialog) {
    // Our own dialog, not the desktop's: only it takes a model of ours.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setProxyModel(new FechasEnIdioma(&dialog));
}

QString QtPrompts::openFile(const QString& title, const QString& folder, const QString& filter) {
    return askFile(title, folder, filter, QFileDialog::ExistingFile, QFileDialog::AcceptOpen);
}

QString QtPrompts::saveFile(const QString& title, const QString& path, const QString& filter) {
    return askFile(title, path, filter, QFileDialog::AnyFile, QFileDialog::AcceptSave);
}

QString QtPrompts::chooseFolder(const QString& title, const QString& folder) {
    return askFile(title, folder, QString(), QFileDialog::Directory, QFileDialog::AcceptOpen);
}

bool QtPrompts::openAddress(const QString& address) {
    QUrl url = address.contains(QLatin1Char(':')) && !address.contains(QLatin1Char('/'))
                   ? QUrl(address)
                   : QUrl::fromUserInput(address);
    return QDesktopServices::openUrl(url);
}

int QtPrompts::chooseFromList(const QString& title, const QStringList& rows, int current) {
    QDialog dialog(dialogParent());
    keepAboveParent(&dialog);
    dialog.setWindowTitle(title);
    auto* list = new QListWidget(&dialog);
    list->addItems(rows);
    if (current >= 0 && current < rows.size()) list->setCurrentRow(current);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    dialog.resize(480, 360);
    if (dialog.exec() != QDialog::Accepted) return -1;
    return list->currentRow();
}
