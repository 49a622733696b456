#pragma once

// The arithmetic of the list's page: which records are shown and which one
// the keys and the positioning select. Records are numbered from 1; first
// is the 0-based index of the top record shown (the number of records above
// it), which is also the vertical scroll value.
//
// With a page capacity of P the paged layout (P records or more) shows
// P - 1 records and the scroll bar; a result of P - 1 records or fewer is
// shown whole; no records is the empty layout.
class PageWindow {
public:
    enum class Layout { Empty, Unpaged, Paged };

    // The smallest page capacity the page keys can work with.
    static constexpr int kMinimumCapacity = 3;

    // Page capacity from the list height and the row height (both twips).
    static int capacityFor(int heightTwips, int rowHeightTwips);
    // The list height that a paged layout of P rows asks for.
    static int pagedHeight(int rowHeightTwips, int capacity, bool horizontalBar);

    void reset(int recordCount, int capacity);
    // More records of a result being read: the window stays where it is.
    // A paged window stays paged; any other is reset for the new count.
    void grow(int recordCount);

    Layout layout() const { return m_layout; }
    int recordCount() const { return m_recordCount; }
    int capacity() const { return m_capacity; }
    int visibleRows() const; // records the page holds
    int first() const { return m_first; }
    int last() const;     // number of the last record shown
    int maxFirst() const; // first of the last window
    int pageStep() const { return m_capacity - 2; }

    bool isShown(int record) const { return record > m_first && record <= last(); }
    int rowOf(int record) const { return isShown(record) ? record - m_first - 1 : -1; } // 0-based
    int recordAtRow(int row) const; // 0 when the row holds no record

    // Moves the window (clamped to the records).
    void setFirst(int first);
    // A selection kept over a reload always names a shown record.
    int clampRecord(int record) const;

    // Keys: each moves the window as the key does and returns the record to select.
    int down(int selected);
    int up(int selected);
    int pageDown();
    int pageUp();
    int home();
    int end();
    // Brings a found record into the page, in the given row (0 = the top
    // row); the last record brings the last window.
    void placeFor(int record, int row);

private:
    Layout m_layout = Layout::Empty;
    int m_recordCount = 0;
    int m_capacity = kMinimumCapacity;
    int m_first = 0;
};
