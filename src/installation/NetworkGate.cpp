/*
 * Opens the gate file beside a database, reusing one already open at that path, and polls for its
 * exclusive lock.
 */
#include "NetworkGate.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <fcntl.h>

QString NetworkGate::pathFor(const QString& databasePath) {
    QFileInfo info(databasePath);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".LCK"));
}

bool NetworkGate::open(const QString& databasePath) {
    if (m_file.isOpen() && m_file.path() == pathFor(databasePath)) return true;
    return m_file.open(pathFor(databasePath), O_RDWR | O_CREAT | O_NOFOLLOW, 0666);
}

bool NetworkGate::waitExclusive(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (tryExclusive()) return true;
        // Any failure other than another holder's refusal ends the wait at once; a zero timeout
        // tries only once.
        if (!refusedByOtherHolder() || deadline.hasExpired()) return false;
        QThread::msleep(50);
    }
}
