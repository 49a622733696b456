/*
 * Turns the grid's Qt key and mouse events into the host's terms: desktop virtual-key codes, bit
 * masks for the modifier keys and buttons, and positions in twips. It then emits the matching
 * signals. Key events first pass through optional host handlers, which may change the key or set
 * it to zero to cancel it. The surviving key moves the selection through the page window and reads
 * more of a partly loaded result when needed. Horizontal scrolling of the list grid is mirrored
 * onto the selection strip.
 */
#include "ctrlLista.h"
#include "ctrlListaComun.h"

#include "ListView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>

using namespace ctrlListaComun;

namespace {

// The desktop's virtual-key code of a key, as the host's key events carry it.
int codigoTecla(const QKeyEvent* e) {
    const int k = e->key();
    // Letters and digits map to their ASCII codes, so Key_C gives 67, and F1 to F24 start at 112,
    // so F5 gives 116.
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
    // Any other key falls back to the low byte of its Qt code.
    return k & 0xFF;
}

int mascaraMayusculas(Qt::KeyboardModifiers m) {
    // Shift 1, Control 2, Alt 4; Ctrl+Shift gives 3.
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) |
           ((m & Qt::AltModifier) ? 4 : 0);
}

int mascaraBotones(Qt::MouseButtons b) {
    // Left 1, right 2, middle 4.
    return ((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) |
           ((b & Qt::MiddleButton) ? 4 : 0);
}

} // namespace

// ---------------------------------------------------------------- grid events

namespace {
// Runs the host's handler of a key event; a failing handler leaves the key as it was.
template <class Handler, class... Args> void pasarAlAnfitrion(const Handler& handler, Args&... args) {
    if (!handler) return;
    // The values from before the call are kept, so a handler that throws after changing its
    // arguments has those changes undone.
    const std::tuple<Args...> antes(args...);
    try {
        handler(args...);
    } catch (...) {
        std::tie(args...) = antes;
    }
}
} // namespace

void ctrlLista::grdLista_KeyDown(QKeyEvent* event) {
    // Both values may be changed by the host handler; a zero code suppresses the KeyDown signal
    // and any movement.
    int code = codigoTecla(event);
    int shift = mascaraMayusculas(event->modifiers());
    pasarAlAnfitrion(KeyDownHandler, code, shift);
    if (code != 0) emit KeyDown(code, shift);
    // A result still being read is read as far as the key moves: to its end for End.
    if (code == 35)
        completarLectura();
    else if (code == 40 || code == 34)
        leerHasta(m_window.last() + m_window.capacity());
    // Movement needs an open result and a page window that is not empty.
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
        // A target of 0 means no vertical move, as with the left and right keys, which only scroll
        // horizontally.
        if (target > 0) {
            mostrarVentana(m_window.first());
            seleccionarRegistro(target);
        }
    }
    const QString text = event->text();
    // Only characters below 256 are passed on as KeyPress, and the host may change them or set
    // them to zero.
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
    // Records count from 1, hence row + 1, and only the left button changes the selection.
    if (event->button() != Qt::LeftButton) return;
    const QModelIndex index = m_grdLista->indexAt(p.toPoint());
    if (index.isValid()) SeleccionarFilaGrid(m_grdLista, index.row() + 1);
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
    // Click is emitted only when the left button is released.
    if (event->button() == Qt::LeftButton) emit Click();
}

void ctrlLista::grdLista_DblClick(QMouseEvent* event) {
    // The row under the mouse is the one the host acts on.
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = m_grdLista->indexAt(event->position().toPoint());
        if (index.isValid()) SeleccionarFilaGrid(m_grdLista, index.row() + 1);
    }
    emit DblClick();
}

void ctrlLista::grdLista_Scroll(int value) {
    m_grdSelec->horizontalScrollBar()->setValue(value);
    // HScroll is not emitted while m_booMoviendoBarraH is set, as it is during setLeftCol.
    if (!m_booMoviendoBarraH) emit HScroll();
}

int ctrlLista::LeftCol() const {
    const QHeaderView* h = m_grdLista->horizontalHeader();
    // At scroll position 0 the first column reported is the count of fixed columns; otherwise it
    // is the column at the left edge, or that count again if there is none.
    if (m_grdLista->horizontalScrollBar()->value() == 0) return m_lngFixedCols;
    const int c = h->logicalIndexAt(0);
    return c < 0 ? m_lngFixedCols : c;
}

void ctrlLista::setLeftCol(int column) {
    if (column < 0 || column >= m_lngCols) return;
    // The flag is set only around the two scroll changes and keeps grdLista_Scroll from emitting
    // HScroll while it holds.
    m_booMoviendoBarraH = true;
    m_grdLista->horizontalScrollBar()->setValue(m_grdLista->horizontalHeader()->sectionPosition(column));
    // Copies the value the list's scroll bar actually took, which it may have clamped to its
    // range.
    m_grdSelec->horizontalScrollBar()->setValue(m_grdLista->horizontalScrollBar()->value());
    m_booMoviendoBarraH = false;
}
