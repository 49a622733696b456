#include "SharedFileMode.h"

#include <QByteArray>
#include <QFile>
#include <sys/stat.h>

namespace {

// The process's file-creation mask as the system shows it, without setting
// it: setting it, even back at once, would change it for a file another
// thread makes meanwhile. False where the system does not show it.
bool maskShown(mode_t& mask) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (!line.startsWith("Umask:")) continue;
        bool ok = false;
        const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
        if (!ok) return false;
        mask = static_cast<mode_t>(value);
        return true;
    }
    return false;
}

} // namespace

mode_t sharedFileModeNow() {
    mode_t mask = 0;
    if (!maskShown(mask)) {
        mask = ::umask(0);
        ::umask(mask);
    }
    return kSharedFileMode & ~mask & 0777;
}
