/*
 * Copies a file to a new name without replacing anything there and without a partial file ever
 * carrying that name, and checks paths built from relative fragments. copyNoReplace opens the
 * source as a regular file and streams it through pump into an unnamed O_TMPFILE file of the
 * target's folder. It then links that file under the target's name through /proc/self/fd. When
 * either step is unavailable, it falls back to a named temporary file that is linked, or renamed
 * without replacing, and whose temporary name is then removed. The process-wide copy hook runs
 * after each block written.
 */
#include "SafeFiles.h"

#include "core/SharedFileMode.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A function-local static, so the hook exists before any copy runs; pump skips an empty hook.
std::function<void()>& copyHook() {
    static std::function<void()> hook;
    return hook;
}

QByteArray local(const QString& path) {
    return path.toLocal8Bit();
}

void setError(int* error, int err) {
    if (error) *error = err;
}

// Writes all of source into fd and syncs it.
bool pump(int in, int out, int* error) {
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            setError(error, errno);
            return false;
        }
        if (n == 0) break;
        // write may take fewer bytes than asked, so the loop resumes at done. For example, 65536
        // read and 40000 written leaves 25536 for the next call.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) {
                setError(error, errno);
                return false;
            }
            done += w;
        }
        if (copyHook()) copyHook()();
    }
    // The data is synced before the caller links the file, so the final name never points at data
    // still only in cache.
    if (::fsync(out) < 0) {
        setError(error, errno);
        return false;
    }
    return true;
}

int openSource(const QString& source, int* error) {
    int in = ::open(local(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        setError(error, errno);
        return -1;
    }
    struct stat st {};
    // A directory reports EISDIR. Any other non-regular file, or a failed fstat, reports ENOENT.
    if (::fstat(in, &st) < 0 || !S_ISREG(st.st_mode)) {
        setError(error, S_ISDIR(st.st_mode) ? EISDIR : ENOENT);
        ::close(in);
        return -1;
    }
    return in;
}

// A named temporary file beside target, made exclusively.
int openNamedTemp(const QString& target, QString& tempPath) {
    QFileInfo info(target);
    // Tries up to 100 random eight-hex-digit names such as .name.tmp0000abcd. Only a name
    // collision tries again; any other open error returns at once, with errno set.
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath =
            info.dir().filePath(QStringLiteral(".%1.tmp%2")
                                    .arg(info.fileName())
                                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        int fd = ::open(local(tempPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        kSharedFileMode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Gives target's name to the file at tempPath without replacing anything.
int linkNoReplace(const QString& tempPath, const QString& target) {
    if (::link(local(tempPath).constData(), local(target).constData()) == 0) return 0;
    int err = errno;
    // These errors mean the share cannot make hard links. EEXIST and all others are returned
    // unchanged.
    if (err == EPERM || err == EOPNOTSUPP || err == ENOSYS || err == EXDEV || err == EMLINK) {
        // Shares without hard links: a rename that refuses to replace.
        if (::renameat2(AT_FDCWD, local(tempPath).constData(), AT_FDCWD, local(target).constData(),
                        RENAME_NOREPLACE) == 0)
            return 0;
        err = errno;
    }
    return err;
}

} // namespace

namespace SafeFiles {

void setCopyHook(std::function<void()> hook) {
    copyHook() = std::move(hook);
}

CopyResult copyNoReplace(const QString& source, const QString& target, int* error) {
    struct stat st {};
    // Any existing name, a dangling symbolic link included, counts as Existed before the source is
    // even opened.
    if (::lstat(local(target).constData(), &st) == 0) return CopyResult::Existed;
    int in = openSource(source, error);
    if (in < 0) return CopyResult::Failed;
    const QString folder = QFileInfo(target).absolutePath();

    // An unnamed file leaves nothing behind when the process dies mid-copy.
    int out = ::open(local(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kSharedFileMode);
    // When O_TMPFILE is refused, in stays open and the named-temporary path below copies from it.
    if (out >= 0) {
        bool ok = pump(in, out, error);
        ::close(in);
        int err = 0;
        if (ok) {
            // linkat through /proc/self/fd/N names the unnamed file. It fails with EEXIST rather
            // than replacing an existing name.
            const QByteArray proc = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(out);
            if (::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, local(target).constData(), AT_SYMLINK_FOLLOW) <
                0)
                err = errno;
        }
        ::close(out);
        if (!ok) return CopyResult::Failed;
        if (err == 0) return CopyResult::Copied;
        if (err == EEXIST) return CopyResult::Existed;
        // Only these three errors fall back. The source was already closed, so it must be opened
        // again.
        if (err != ENOENT && err != EPERM && err != EOPNOTSUPP) {
            setError(error, err);
            return CopyResult::Failed;
        }
        // No usable /proc: copy again through a named temporary file.
        in = openSource(source, error);
        if (in < 0) return CopyResult::Failed;
    }

    QString tempPath;
    out = openNamedTemp(target, tempPath);
    if (out < 0) {
        setError(error, errno);
        ::close(in);
        return CopyResult::Failed;
    }
    bool ok = pump(in, out, error);
    ::close(in);
    ::close(out);
    // After a failed pump no link is attempted, and the temporary name is only removed.
    int err = ok ? linkNoReplace(tempPath, target) : 0;
    ::unlink(local(tempPath).constData()); // after a rename the name is already gone
    if (!ok) return CopyResult::Failed;
    if (err == 0) return CopyResult::Copied;
    if (err == EEXIST) return CopyResult::Existed;
    setError(error, err);
    return CopyResult::Failed;
}

QString inside(const QString& base, const QString& fragment) {
    QString f = fragment;
    // Backslashes become slashes so that both spellings split alike. Empty and "." parts vanish,
    // so "a\.\b" gives base/a/b, while "a/../b" gives "".
    f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (f.isEmpty() || f.contains(QChar(0)) || f.startsWith(QLatin1Char('/'))) return {};
    // A drive letter such as "C:x" is refused even without a slash after it.
    if (f.size() >= 2 && f[1] == QLatin1Char(':') && f[0].isLetter()) return {};
    QStringList parts;
    for (const QString& part : f.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("..")) return {};
        if (part != QLatin1String(".")) parts << part;
    }
    // A fragment of only "." parts names base itself and is refused.
    if (parts.isEmpty()) return {};
    return QDir(base).filePath(parts.join(QLatin1Char('/')));
}

bool resolvesInside(const QString& base, const QString& path) {
    // A base that does not exist cannot be canonicalized and always fails.
    const QString realBase = QFileInfo(base).canonicalFilePath();
    if (realBase.isEmpty()) return false;
    // The deepest existing folder above the last level, with links resolved.
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    QString parent = info.absolutePath();
    QString rest;
    // Climbs to the nearest existing folder, collecting the missing levels in rest. For example,
    // base/x/y/f with only base existing gives parent base and rest "x/y/".
    while (!QFileInfo::exists(parent)) {
        const QString up = QFileInfo(parent).absolutePath();
        // Reaching the root without finding an existing folder refuses.
        if (up == parent) return false;
        rest = QFileInfo(parent).fileName() + QLatin1Char('/') + rest;
        parent = up;
    }
    const QString realParent = QFileInfo(parent).canonicalFilePath();
    if (realParent.isEmpty()) return false;
    const QString resolved = QDir::cleanPath(realParent + QLatin1Char('/') + rest + info.fileName());
    // The trailing slash keeps a sibling such as base2 out, and base itself also fails.
    return resolved.startsWith(realBase + QLatin1Char('/'));
}

} // namespace SafeFiles
