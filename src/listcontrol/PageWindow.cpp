/*
 * Implements the page arithmetic declared in the header. reset picks the layout from the record
 * count and the capacity. visibleRows, last and maxFirst follow from the layout. Every key handler
 * moves m_first only through setFirst, which clamps it to 0..maxFirst, and returns the 1-based
 * record to select, or 0 when empty.
 */
#include "PageWindow.h"

#include <algorithm>

int PageWindow::capacityFor(int heightTwips, int rowHeightTwips) {
    // The row height is taken as at least 1 to avoid dividing by zero. For example, 3000 and 240
    // give 12, and a result below 3 is raised to 3.
    const int row = std::max(rowHeightTwips, 1);
    return std::max(heightTwips / row, kMinimumCapacity);
}

int PageWindow::pagedHeight(int rowHeightTwips, int capacity, bool horizontalBar) {
    // The margin added to the rows is larger when a horizontal bar is shown.
    return rowHeightTwips * capacity + (horizontalBar ? 300 : 100);
}

void PageWindow::reset(int recordCount, int capacity) {
    m_recordCount = std::max(recordCount, 0);
    m_capacity = std::max(capacity, kMinimumCapacity);
    // For example, with a capacity of 10, 9 records are Unpaged and all shown, while 10 records
    // are Paged and show 9 with the bar.
    if (m_recordCount == 0)
        m_layout = Layout::Empty;
    else if (m_recordCount >= m_capacity)
        m_layout = Layout::Paged;
    else
        m_layout = Layout::Unpaged;
    m_first = 0;
}

void PageWindow::grow(int recordCount) {
    if (recordCount <= m_recordCount) return;
    if (m_layout != Layout::Paged) {
        // A window that was not paged is reset, which also puts first back to 0.
        reset(recordCount, m_capacity);
        return;
    }
    m_recordCount = recordCount;
}

int PageWindow::visibleRows() const {
    switch (m_layout) {
    case Layout::Paged:
        return m_capacity - 1;
    case Layout::Unpaged:
        return m_recordCount;
    case Layout::Empty:
        break;
    }
    return 0;
}

int PageWindow::last() const {
    return std::min(m_first + visibleRows(), m_recordCount);
}

int PageWindow::maxFirst() const {
    // For example, 100 records with a capacity of 10 show 9 rows: maxFirst is 91, and the last
    // window shows 92 to 100.
    return std::max(m_recordCount - visibleRows(), 0);
}

int PageWindow::recordAtRow(int row) const {
    if (row < 0 || row >= visibleRows()) return 0;
    // The row index is 0-based, but record numbers start at 1.
    const int record = m_first + row + 1;
    return record <= m_recordCount ? record : 0;
}

void PageWindow::setFirst(int first) {
    m_first = std::clamp(first, 0, maxFirst());
}

int PageWindow::clampRecord(int record) const {
    if (m_recordCount == 0) return record;
    return std::clamp(record, 1, m_recordCount);
}

int PageWindow::down(int selected) {
    if (m_layout == Layout::Empty) return selected;
    // A selection scrolled out of sight starts again from the top row.
    if (!isShown(selected)) return m_first + 1;
    // The last record stays selected, and the window does not move.
    if (selected >= m_recordCount) return selected;
    if (rowOf(selected) == visibleRows() - 1) setFirst(m_first + 1);
    return selected + 1;
}

int PageWindow::up(int selected) {
    if (m_layout == Layout::Empty) return selected;
    if (!isShown(selected)) return m_first + 1;
    if (selected <= 1) return selected;
    if (rowOf(selected) == 0) setFirst(m_first - 1);
    return selected - 1;
}

int PageWindow::pageDown() {
    if (m_layout == Layout::Empty) return 0;
    // An Unpaged window already shows every record, so Page Down just selects the last one.
    if (m_layout == Layout::Unpaged) return m_recordCount;
    // The last record of the old page stays in sight as the top of the new one.
    setFirst(m_first + pageStep());
    return m_first + 1;
}

int PageWindow::pageUp() {
    if (m_layout == Layout::Empty) return 0;
    setFirst(m_first - pageStep());
    return m_first + 1;
}

int PageWindow::home() {
    if (m_layout == Layout::Empty) return 0;
    setFirst(0);
    return 1;
}

int PageWindow::end() {
    if (m_layout == Layout::Empty) return 0;
    setFirst(maxFirst());
    return m_recordCount;
}

void PageWindow::placeFor(int record, int row) {
    if (m_layout == Layout::Empty) return;
    if (record >= m_recordCount) {
        setFirst(maxFirst());
        return;
    }
    // For example, record 50 in row 2 sets first to 47, so 48 is at the top and 50 is in the third
    // row. The row is clamped to the visible rows.
    setFirst(record - 1 - std::clamp(row, 0, std::max(visibleRows() - 1, 0)));
}
