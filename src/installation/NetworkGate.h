#pragma once

#include "core/LockedFile.h"

#include <QString>

// The gate of a working folder: a small file beside the network database
// that every connected copy holds locked shared, and that a copy turns into
// an exclusive lock for the work that needs every other copy gone (backup,
// restore, change of a tax identification number, update) and for the
// first installation of a network folder. The database itself is opened
// only while the gate is held. The file is made on demand and never deleted.
class NetworkGate {
public:
    // <folder>/<database name without extension>.LCK
    static QString pathFor(const QString& databasePath);

    // Opens (making it when missing) the gate of a database; false keeps errno.
    bool open(const QString& databasePath);
    bool isOpen() const { return m_file.isOpen(); }
    const QString& path() const { return m_file.path(); }
    int error() const { return m_file.error(); }

    // Non-blocking. From shared, exclusive is an upgrade and shared a
    // downgrade, both without a moment unlocked; a refused upgrade stays shared.
    bool tryShared() { return m_file.tryLock(LockedFile::Lock::Shared); }
    bool tryExclusive() { return m_file.tryLock(LockedFile::Lock::Exclusive); }
    // Retries an exclusive lock for a while (the first installation of a
    // folder, which takes seconds at most).
    bool waitExclusive(int timeoutMs);
    bool refusedByOtherHolder() const { return m_file.refusedByOtherHolder(); }
    bool isShared() const { return m_file.lock() == LockedFile::Lock::Shared; }
    bool isExclusive() const { return m_file.lock() == LockedFile::Lock::Exclusive; }
    bool isHeld() const { return m_file.lock() != LockedFile::Lock::None; }
    void release() { m_file.close(); }

private:
    LockedFile m_file;
};
