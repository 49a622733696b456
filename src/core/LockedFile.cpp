/*
 * Wraps one descriptor carrying an open-file-description lock set with fcntl(F_OFD_SETLK). Calls
 * interrupted by a signal are retried, and the last errno is kept for error() and
 * refusedByOtherHolder(). Opening replaces any earlier descriptor, locking never waits, and
 * closing drops the lock with the descriptor. Device and inode are compared so that the name is
 * removed only while it still leads to the locked file.
 */
#include "LockedFile.h"
#include "Text.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

LockedFile::LockedFile(LockedFile&& other) noexcept {
    *this = std::move(other);
}

LockedFile& LockedFile::operator=(LockedFile&& other) noexcept {
    if (this != &other) {
        // Closing first drops this object's own descriptor and lock; the other object is left
        // closed, with no lock.
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_error = other.m_error;
        m_lock = std::exchange(other.m_lock, Lock::None);
        m_path = std::move(other.m_path);
    }
    return *this;
}

bool LockedFile::open(const QString& path, int flags, mode_t mode) {
    // The earlier descriptor and its lock go before the new open, and m_path is set even when the
    // open fails.
    close();
    m_path = path;
    const QByteArray name = path.toLocal8Bit();
    int fd;
    do {
        // O_CLOEXEC keeps a program started by exec from holding the description open, and with it
        // the lock.
        fd = ::open(name.constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        m_error = errno;
        return false;
    }
    m_fd = fd;
    m_error = 0;
    return true;
}

void LockedFile::close() {
    if (m_fd >= 0) ::close(m_fd); // closing the description drops its lock
    m_fd = -1;
    m_lock = Lock::None;
}

bool LockedFile::tryLock(Lock kind, Span span) {
    // A length of 0 reaches to the end of the file however it grows, so WholeFile covers every
    // byte; FirstByte covers byte 0 only.
    return tryLockRange(kind, 0, span == Span::FirstByte ? 1 : 0);
}

bool LockedFile::tryLockRange(Lock kind, qint64 start, qint64 length) {
    if (m_fd < 0) {
        m_error = EBADF;
        return false;
    }
    struct flock fl {};
    fl.l_type = kind == Lock::Exclusive ? F_WRLCK : kind == Lock::Shared ? F_RDLCK : F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(start);
    fl.l_len = static_cast<off_t>(length);
    int rc;
    do {
        rc = ::fcntl(m_fd, F_OFD_SETLK, &fl);
    } while (rc < 0 && errno == EINTR);
    if (rc < 0) {
        m_error = errno;
        return false; // a refused change keeps the lock held before it
    }
    m_error = 0;
    m_lock = kind;
    return true;
}

bool LockedFile::refusedByOtherHolder() const {
    // F_OFD_SETLK reports a conflicting lock with either EAGAIN or EACCES, depending on the
    // system.
    return m_error == EAGAIN || m_error == EACCES;
}

bool LockedFile::heldByOther() {
    if (m_fd < 0) return false;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    // Asks whether a write lock on the whole zero-filled range could be placed; l_type comes back
    // F_UNLCK when nothing conflicts, and this description's own lock never conflicts.
    if (::fcntl(m_fd, F_OFD_GETLK, &fl) < 0) {
        m_error = errno;
        return false;
    }
    return fl.l_type != F_UNLCK;
}

qint64 LockedFile::size() const {
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) < 0) return -1;
    return static_cast<qint64>(st.st_size);
}

bool LockedFile::stillNamedBy(const QString& path) const {
    if (m_fd < 0) return false;
    struct stat mine {
    }, named{};
    // A link count of 0 means the open file was unlinked, so no name can lead to it.
    if (::fstat(m_fd, &mine) < 0 || mine.st_nlink == 0) return false;
    // lstat does not follow a final symbolic link, so a link put in the file's place has a
    // different inode.
    if (::lstat(path.toLocal8Bit().constData(), &named) < 0) return false;
    return mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

bool LockedFile::unlinkIfStillNamed() {
    if (!stillNamed()) return false;
    return ::unlink(m_path.toLocal8Bit().constData()) == 0;
}

QString describeSystemError(int err, const QString& lang) {
    switch (err) {
    case ENOENT:
        return textFor(lang, "No existe el archivo o la carpeta.", "Ez dago fitxategia edo karpeta.");
    case ENOTDIR:
        return textFor(lang, "Una parte de la ruta no es una carpeta.",
                       "Bidearen zati bat ez da karpeta bat.");
    case EISDIR:
        return textFor(lang, "La ruta es una carpeta.", "Bidea karpeta bat da.");
    case EACCES:
    case EPERM:
        return textFor(lang, "Permiso denegado.", "Baimena ukatu da.");
    case EROFS:
        return textFor(lang, "El disco es de sólo lectura.", "Diskoa irakurtzeko soilik da.");
    case ENOSPC:
        return textFor(lang, "No queda espacio en el disco.", "Ez dago lekurik diskoan.");
    case EDQUOT:
        return textFor(lang, "Se ha superado la cuota de disco.", "Disko-kuota gainditu da.");
    case EEXIST:
        return textFor(lang, "El archivo ya existe.", "Fitxategia badago jadanik.");
    case ELOOP:
        return textFor(lang, "La ruta es un enlace simbólico.", "Bidea esteka sinboliko bat da.");
    case ENOLCK:
        return textFor(lang, "El sistema de archivos no admite bloqueos.",
                       "Fitxategi-sistemak ez du blokeorik onartzen.");
    case EIO:
        return textFor(lang, "Error de entrada/salida.", "Sarrera/irteerako errorea.");
    case ENAMETOOLONG:
        return textFor(lang, "La ruta del archivo es demasiado larga.", "Fitxategiaren bidea luzeegia da.");
    case EBUSY:
        return textFor(lang, "El archivo o la carpeta está en uso.",
                       "Fitxategia edo karpeta erabiltzen ari dira.");
    default:
        // A number without a text of its own is shown by its value, in the chosen language.
        return textFor(lang, QStringLiteral("Error del sistema %1."), QStringLiteral("Sistema-errorea: %1."))
            .arg(err);
    }
}
