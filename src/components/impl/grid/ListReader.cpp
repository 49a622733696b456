#include "ListReader.h"

#include "core/RuntimeError.h"

#include <algorithm>

ListReader::ListReader(QObject* parent) : QObject(parent) {
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ListReader::step);
}

void ListReader::start(ListSnapshotPtr snapshot) {
    m_timer.stop();
    m_snapshot = std::move(snapshot);
    m_showPending = false;
    if (!m_snapshot || m_snapshot->isComplete()) return;
    m_shown.invalidate();
    m_timer.start();
}

void ListReader::stop() {
    m_timer.stop();
    m_showPending = false;
    m_snapshot.reset();
}

bool ListReader::readUpTo(const ListSnapshotPtr& snapshot, int records) {
    if (!snapshot) return false;
    const ListSnapshotPtr keep = snapshot; // the owner may let go of it when told
    try {
        keep->readMore(std::max(records - keep->recordsRead(), 0));
    } catch (...) {
        fail();
        return false;
    }
    if (keep == m_snapshot && keep->isComplete()) m_timer.stop();
    show();
    return true;
}

void ListReader::step() {
    const ListSnapshotPtr keep = m_snapshot;
    if (m_showPending || !keep || keep->isComplete()) {
        // What the steps read is shown in a step of its own; the result
        // complete, the last showing ends the steps.
        if (!keep || keep->isComplete()) m_timer.stop();
        if (keep) readUpTo(keep, 0);
        return;
    }
    QElapsedTimer clock;
    clock.start();
    try {
        while (!keep->readMore(kRecordsPerCall) && clock.elapsed() < kStepMs) {
        }
    } catch (...) {
        fail();
        return;
    }
    if (keep->isComplete() || !m_shown.isValid() || m_shown.elapsed() >= kShowEveryMs) m_showPending = true;
}

void ListReader::show() {
    m_showPending = false;
    m_shown.start();
    if (onRead) onRead();
}

// Called inside a catch block: the failure being handled is the one reported.
void ListReader::fail() {
    const QString description = describeException(std::current_exception());
    stop();
    if (onFailure) onFailure(description);
}
