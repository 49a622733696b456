/*
 * A QTableView set up as a read-only, unsorted grid with fixed sections and no vertical header.
 * Its key and mouse handlers only emit signals and accept the event, so the base class's own
 * navigation and click selection never run and the owner decides everything. The highlight mode
 * and selection colours are combined into the palette by applyHighlight, which runs again on focus
 * changes in mode 2. updateGeometries and scrollContentsBy keep the vertical bar's state and the
 * rows' position under the owner's control.
 */
#include "ListView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>

ListView::ListView(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAutoScroll(false);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    setSortingEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(false);
    // The selection colours start as the palette's own highlight colours until setSelectionColours
    // replaces them.
    m_selBack = palette().color(QPalette::Highlight);
    m_selFore = palette().color(QPalette::HighlightedText);
}

void ListView::setHighlight(int mode) {
    if (mode == m_highlight) return;
    m_highlight = mode;
    applyHighlight();
}

void ListView::setSelectionColours(const QColor& back, const QColor& fore) {
    m_selBack = back;
    m_selFore = fore;
    applyHighlight();
}

// Selected cells take the selection colours, or the plain ones while the
// highlight is off.
void ListView::applyHighlight() {
    // Mode 0 is never shown, mode 1 always, mode 2 only with focus; any other value counts as not
    // shown.
    const bool shown = m_highlight == 1 || (m_highlight == 2 && hasFocus());
    QPalette pal = palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        // While the highlight is off, the selection colours are set to the base and text colours,
        // so selected cells look like all the others. Only the Active and Inactive groups change.
        pal.setColor(g, QPalette::Highlight, shown ? m_selBack : pal.color(g, QPalette::Base));
        pal.setColor(g, QPalette::HighlightedText, shown ? m_selFore : pal.color(g, QPalette::Text));
    }
    setPalette(pal);
}

void ListView::setSelectionSpread(int mode) {
    m_spread = mode;
    // The mode is stored as given, but any value other than 1 or 2 selects single items.
    setSelectionBehavior(mode == 1   ? QAbstractItemView::SelectRows
                         : mode == 2 ? QAbstractItemView::SelectColumns
                                     : QAbstractItemView::SelectItems);
}

void ListView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // Only mode 2 depends on focus, so the other modes skip rebuilding the palette.
    if (m_highlight == 2) applyHighlight();
}

void ListView::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    if (m_highlight == 2) applyHighlight();
}

// The table lays out its headers and its horizontal bar; the vertical bar
// keeps what the control gave it (the table would size it to the page's rows).
void ListView::updateGeometries() {
    QScrollBar* bar = verticalScrollBar();
    // Read before the base call, which would size the bar to the model's rows (the page) rather
    // than to the owner's range.
    const int maximum = bar->maximum();
    const int value = bar->value();
    const int single = bar->singleStep();
    const int page = bar->pageStep();
    // The blocker spans both the base layout and the restore, so neither emits valueChanged to the
    // owner's scroll handler.
    const QSignalBlocker quiet(bar);
    QTableView::updateGeometries();
    bar->setRange(0, maximum);
    bar->setValue(value);
    bar->setSingleStep(single);
    bar->setPageStep(page);
}

// The rows stay where they are when the vertical bar moves: the control
// shows the records of the new position in them.
void ListView::scrollContentsBy(int dx, int) {
    // dy is dropped, so the viewport never shifts rows vertically; only horizontal scrolling moves
    // the contents.
    QTableView::scrollContentsBy(dx, 0);
}

void ListView::keyPressEvent(QKeyEvent* event) {
    emit keyPressed(event);
    // Accepted so the event does not propagate to the parent widget.
    event->accept();
}

void ListView::keyReleaseEvent(QKeyEvent* event) {
    emit keyReleased(event);
    event->accept();
}

void ListView::mousePressEvent(QMouseEvent* event) {
    // The focus is taken here because the base press handler, which would normally take it, is not
    // called.
    setFocus(Qt::MouseFocusReason);
    emit mousePressed(event);
    event->accept();
}

void ListView::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event);
    event->accept();
}

void ListView::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseReleased(event);
    event->accept();
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
    emit mouseDoubleClicked(event);
    event->accept();
}
