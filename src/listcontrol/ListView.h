#pragma once

#include <QColor>
#include <QTableView>

class QKeyEvent;
class QMouseEvent;

// The list grid. Selection, paging and the keys are the list control's:
// the view hands every key and mouse event to it and moves nothing itself.
// Its model holds the rows of the page the control shows, whatever the
// number of records: the vertical scroll bar is the control's, over all the
// records, and the view neither sets its range nor scrolls its rows by it.
class ListView : public QTableView {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);

    // Brings the headers and the horizontal scroll bar up to date at once.
    void updateScrollGeometry() { updateGeometries(); }

    // How selected cells are drawn: 0 never highlighted, 1 always, 2 only
    // while the grid has the focus.
    int highlight() const { return m_highlight; }
    void setHighlight(int mode);
    // The colours of selected cells while they are highlighted.
    void setSelectionColours(const QColor& back, const QColor& fore);
    // How a selection spreads: 0 the cell alone, 1 the whole row, 2 the whole column.
    int selectionSpread() const { return m_spread; }
    void setSelectionSpread(int mode);

signals:
    void keyPressed(QKeyEvent* event);
    void keyReleased(QKeyEvent* event);
    void mousePressed(QMouseEvent* event);
    void mouseMoved(QMouseEvent* event);
    void mouseReleased(QMouseEvent* event);
    void mouseDoubleClicked(QMouseEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyboardSearch(const QString&) override {}
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void applyHighlight();
    int m_highlight = 1;
    QColor m_selBack;
    QColor m_selFore;
    int m_spread = 1;
};
