#include "ListView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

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
}

void ListView::keyPressEvent(QKeyEvent* event) {
    emit keyPressed(event);
    event->accept();
}

void ListView::keyReleaseEvent(QKeyEvent* event) {
    emit keyReleased(event);
    event->accept();
}

void ListView::mousePressEvent(QMouseEvent* event) {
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
