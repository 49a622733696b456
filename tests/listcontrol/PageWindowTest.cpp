// The page arithmetic behind the list's keys and positioning.
#include "listcontrol/PageWindow.h"

#include <gtest/gtest.h>

namespace {

// capacityFor divides the height by the row height and drops the remainder: 3235 / 225 is 14.37,
// so 14, and 1700 / 225 gives 7. A result below kMinimumCapacity is raised to it, and a zero row
// height returns the height unchanged. With row height 225 and capacity 14, the paged height is
// 200 more than the unpaged one.
TEST(PageWindow, CapacityAndPagedHeight) {
    EXPECT_EQ(PageWindow::capacityFor(3235, 225), 14);
    EXPECT_EQ(PageWindow::capacityFor(1700, 225), 7);
    EXPECT_EQ(PageWindow::capacityFor(400, 225), PageWindow::kMinimumCapacity);
    EXPECT_EQ(PageWindow::capacityFor(3235, 0), 3235) << "no division by zero";
    EXPECT_EQ(PageWindow::pagedHeight(225, 14, false), 3250);
    EXPECT_EQ(PageWindow::pagedHeight(225, 14, true), 3450);
}

// With capacity 14 a window shows 13 records. Up to 13 records fit without paging. From 14 records
// on, the list pages and maxFirst is the record count minus 13, so 100 records give 87.
TEST(PageWindow, LayoutsByRecordCount) {
    PageWindow w;
    struct Case {
        int records;
        PageWindow::Layout layout;
        int visible;
        int maxFirst;
    };
    const Case cases[] = {
        {0, PageWindow::Layout::Empty, 0, 0},
        {13, PageWindow::Layout::Unpaged, 13, 0},
        {14, PageWindow::Layout::Paged, 13, 1},
        {100, PageWindow::Layout::Paged, 13, 87},
    };
    for (const Case& c : cases) {
        w.reset(c.records, 14);
        EXPECT_EQ(w.layout(), c.layout) << c.records;
        EXPECT_EQ(w.visibleRows(), c.visible) << c.records;
        EXPECT_EQ(w.maxFirst(), c.maxFirst) << c.records;
    }
}

// P = 14 and 100 records: 13 records a page, a page key moves 12.
TEST(PageWindow, KeysMoveTheWindowAndChooseTheRecord) {
    enum Key { Down, Up, PgDn, PgUp, Home, End };
    struct Case {
        int first;
        int selected;
        Key key;
        int newFirst;
        int newSelected;
    };
    // first is a zero-based offset and selected is a one-based record, so first 0 shows records 1
    // to 13. Page keys select the new top row: from 82, Page Down would reach 94, is clamped to 87
    // and selects 88. Down on the bottom row 13 scrolls by one. A selection off the page, such as
    // 5 with first 30, becomes the top row 31 and the window stays put.
    const Case cases[] = {
        {0, 1, PgDn, 12, 13},    {12, 13, PgUp, 0, 1},   {82, 90, PgDn, 87, 88}, {87, 90, PgDn, 87, 88},
        {5, 7, PgUp, 0, 1},      {40, 45, End, 87, 100}, {40, 45, Home, 0, 1},   {0, 13, Down, 1, 14},
        {0, 1, Up, 0, 1},        {0, 5, Down, 0, 6},     {10, 11, Up, 9, 10},    {87, 100, Down, 87, 100},
        {87, 99, Down, 87, 100}, {30, 5, Down, 30, 31},  {30, 5, Up, 30, 31},
    };
    for (const Case& c : cases) {
        PageWindow w;
        w.reset(100, 14);
        w.setFirst(c.first);
        int selected = 0;
        switch (c.key) {
        case Down:
            selected = w.down(c.selected);
            break;
        case Up:
            selected = w.up(c.selected);
            break;
        case PgDn:
            selected = w.pageDown();
            break;
        case PgUp:
            selected = w.pageUp();
            break;
        case Home:
            selected = w.home();
            break;
        case End:
            selected = w.end();
            break;
        }
        EXPECT_EQ(w.first(), c.newFirst) << "case from " << c.first << " key " << c.key;
        EXPECT_EQ(selected, c.newSelected) << "case from " << c.first << " key " << c.key;
    }
}

// With 10 records and capacity 14 the window never moves, and every key stops on record 10 at
// most.
TEST(PageWindow, UnpagedKeysStayOnTheShownRecords) {
    PageWindow w;
    w.reset(10, 14);
    EXPECT_EQ(w.pageDown(), 10) << "Page Down selects the last record shown";
    EXPECT_EQ(w.pageUp(), 1);
    EXPECT_EQ(w.end(), 10);
    EXPECT_EQ(w.first(), 0);
    EXPECT_EQ(w.down(10), 10);
}

// placeFor sets first to found minus one minus row. row is clamped to 0..12 and the result to
// 0..maxFirst. Row 4 with record 50 gives 45. Row 40 acts as 12 and gives 37. Record 100 at row 4
// would give 95 and becomes 87.
TEST(PageWindow, FoundRecordKeepsTheSelectionsRow) {
    struct Case {
        int row;
        int found;
        int newFirst;
    };
    const Case cases[] = {
        {4, 50, 45},                 // the fifth row
        {4, 3, 0},                   // in the first page
        {4, 100, 87},                // the last record: the last window
        {-3, 50, 49},                // rows outside the page are its edges
        {40, 50, 37},  {12, 99, 86}, // the bottom row
        {12, 100, 87},
    };
    for (const Case& c : cases) {
        PageWindow w;
        w.reset(100, 14);
        w.setFirst(30);
        w.placeFor(c.found, c.row);
        EXPECT_EQ(w.first(), c.newFirst) << c.found;
        EXPECT_TRUE(w.isShown(c.found));
    }
}

// Record numbers above 32767 keep their exact values. Down on the bottom row 40013 moves first to
// 40001. End with 100000 records puts first at 100000 minus 13.
TEST(PageWindow, PositionsPast32767AreExact) {
    PageWindow w;
    w.reset(100000, 14);
    w.setFirst(40000);
    EXPECT_EQ(w.down(40013), 40014);
    EXPECT_EQ(w.first(), 40001);
    EXPECT_EQ(w.pageDown(), 40014);
    EXPECT_EQ(w.first(), 40013);
    w.placeFor(77777, 0);
    EXPECT_EQ(w.first(), 77776);
    EXPECT_EQ(w.end(), 100000);
    EXPECT_EQ(w.first(), 99987);
}

} // namespace
