#pragma once

#include "StandardTexts.h"

#include <QString>
#include <sys/types.h>

// A file kept open with an open-file-description lock on it. Such locks
// belong to the open file, not to the process: two opens inside one process
// conflict like two processes do, closing another descriptor of the same file
// does not drop them, a shared lock turns into an exclusive one (and back)
// without a moment unlocked, and the kernel (or the file server) drops them
// when the file is closed or the process dies. That last point is what tells
// a running copy of the program from one that crashed.
class LockedFile {
public:
    enum class Lock { None, Shared, Exclusive };
    // What a lock covers: the whole file, or only its first byte. SQLite
    // locks bytes at 1 GiB of a database file with locks of the process,
    // which meet a lock of ours on the whole file even inside one process;
    // a database that a connection of ours writes is held by its first
    // byte, which SQLite never locks. An exclusive lock on the whole file
    // meets either hold.
    enum class Span { WholeFile, FirstByte };

    LockedFile() = default;
    ~LockedFile() { close(); }
    LockedFile(LockedFile&& other) noexcept;
    LockedFile& operator=(LockedFile&& other) noexcept;
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Opens with open(2) flags (close-on-exec is always added); false keeps errno in error().
    bool open(const QString& path, int flags, mode_t mode = 0666);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    const QString& path() const { return m_path; }
    int error() const { return m_error; }

    // Takes, changes or drops this description's lock on the whole file
    // without waiting. A conflict gives false with error() EAGAIN or EACCES.
    bool tryLock(Lock kind, Span span = Span::WholeFile);
    // The same on length bytes from start (0: to the end of the file, whatever its length).
    bool tryLockRange(Lock kind, qint64 start, qint64 length);
    Lock lock() const { return m_lock; }
    // True when the error of the last call means "another holder has it".
    bool refusedByOtherHolder() const;

    // Whether another open description holds a lock that would conflict
    // with an exclusive one (the file is held by a running copy).
    bool heldByOther();

    // The open file's size in bytes; -1 when it cannot be read.
    qint64 size() const;

    // The name still leads to this very file (not unlinked, not replaced).
    bool stillNamedBy(const QString& path) const;
    bool stillNamed() const { return stillNamedBy(m_path); }

    // Removes the file's name while the lock is still held, so that nobody
    // can open and lock the old file under that name in between.
    bool unlinkIfStillNamed();

private:
    int m_fd = -1;
    int m_error = 0;
    Lock m_lock = Lock::None;
    QString m_path;
};

// The description of a system error number for the program's boxes, in the
// language ("C" Spanish, "E" Basque); the program's own by default.
QString describeSystemError(int err, const QString& lang = standardTextsLanguage());
