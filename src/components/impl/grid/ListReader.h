#pragma once

#include "components/impl/grid/ListSnapshot.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

// Reads the rest of a result opened part-way (ListSnapshot::openPartial) in
// steps between the events of the GUI thread: a zero-interval timer reads
// for a short while each time it fires, so the window stays responsive and
// no event loop is spun. An operation that needs records not read yet reads
// as far as it needs at once (readUpTo).
//
// The owner is told of the records read (onRead: after each read on demand,
// after the steps at most every kShowEveryMs and when the result is
// complete) and of a failure (onFailure, once, with the failure's
// description): after a failure the reader has stopped and holds no result.
class ListReader : public QObject {
public:
    // What a list reads before showing its first page, at least.
    static constexpr int kFirstRecords = 256;
    // Records read per call, and the time a step may read: a step stays
    // within one frame (16 ms) with the call that ends it and the rest of
    // its turn of the event loop, so that a key or click that comes while
    // the list reads is handled at once; the first step after the first
    // page as any other. A step reads for a quarter of a frame: on a busy
    // machine the thread loses the processor for several milliseconds at a
    // time, wherever it is (a loop that only reads the clock sees its own
    // processor time jump by up to 14 ms), and shorter steps cost a whole
    // read no measurable time. The clock is read once per call: reading it
    // may cost as much as reading a record.
    static constexpr int kRecordsPerCall = 64;
    static constexpr int kStepMs = 4;
    // The records read by the steps are shown at most this often, in a step
    // of its own (each showing lays out and repaints the list); a read on
    // demand shows them at once.
    static constexpr int kShowEveryMs = 100;

    explicit ListReader(QObject* parent = nullptr);

    std::function<void()> onRead;
    std::function<void(const QString& description)> onFailure;

    // Reads the rest of the snapshot in steps from the next turn of the
    // event loop on (nothing to do for a complete one). Replaces the result
    // being read.
    void start(ListSnapshotPtr snapshot);
    // Stops stepping and lets go of the result (its statement is finalized
    // when its last holder lets go).
    void stop();
    // True while steps are pending.
    bool isReading() const { return m_timer.isActive(); }

    // Reads the snapshot as far as `records` records (INT32_MAX: to its end),
    // also reporting a failure of a read on demand made before. False after
    // a failure (reported through onFailure) or without a snapshot.
    bool readUpTo(const ListSnapshotPtr& snapshot, int records);
    bool readAll(const ListSnapshotPtr& snapshot) { return readUpTo(snapshot, INT32_MAX); }

private:
    void step();
    void fail();
    void show();

    QTimer m_timer;
    ListSnapshotPtr m_snapshot;
    bool m_showPending = false; // the next step shows what the steps read
    QElapsedTimer m_shown;      // since the owner was last told
};
