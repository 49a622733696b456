#include "FicheroRetenido.h"

#include <cerrno>
#include <fcntl.h>
#include <utility>

FicheroRetenido::FicheroRetenido(FicheroRetenido&& otro) noexcept
    : m_alSoltar(otro.m_alSoltar), m_span(otro.m_span), m_fichero(std::move(otro.m_fichero)),
      m_ruta(std::move(otro.m_ruta)), m_error(otro.m_error) {
    otro.m_ruta.clear();
}

FicheroRetenido& FicheroRetenido::operator=(FicheroRetenido&& otro) noexcept {
    if (this != &otro) {
        soltar();
        m_alSoltar = otro.m_alSoltar;
        m_span = otro.m_span;
        m_fichero = std::move(otro.m_fichero);
        m_ruta = std::move(otro.m_ruta);
        m_error = otro.m_error;
        otro.m_ruta.clear();
    }
    return *this;
}

bool FicheroRetenido::tomar(const QString& ruta, bool& ocupado) {
    soltar();
    ocupado = false;
    m_error = 0;
    LockedFile f;
    if (!f.open(ruta, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600)) {
        ocupado = f.error() == EEXIST || f.error() == ELOOP;
        if (!ocupado) m_error = f.error();
        return false;
    }
    // Between the create and the lock a starting copy may have found the
    // file unlocked and removed it: the name is then taken again, or
    // another one.
    if (!f.tryLock(LockedFile::Lock::Shared, m_span)) {
        if (f.refusedByOtherHolder()) {
            ocupado = true; // a start holds it to remove it
            return false;
        }
        // A folder whose file system takes no locks: the file is held
        // unlocked, and no start can lock it to remove it either.
    } else if (!f.stillNamed()) {
        ocupado = true;
        return false;
    }
    m_fichero = std::move(f);
    m_ruta = ruta;
    return true;
}

void FicheroRetenido::nombrar(const QString& ruta) {
    soltar();
    m_ruta = ruta;
}

void FicheroRetenido::soltar() {
    if (m_fichero.isOpen() && (m_alSoltar == AlSoltar::Borrar || m_fichero.size() == 0))
        m_fichero.unlinkIfStillNamed();
    m_fichero.close();
    m_ruta.clear();
}

LockedFile tomarAbandonado(const QString& ruta, Abandonado* hallado) {
    Abandonado h = Abandonado::Tomado;
    LockedFile f;
    // A file somebody holds cannot be locked; another user's cannot even be
    // opened for it.
    if (!f.open(ruta, O_RDWR | O_NOFOLLOW | O_NONBLOCK)) {
        h = f.error() == ENOENT ? Abandonado::NoEsta : Abandonado::NoSePuedeTomar;
    } else if (!f.tryLock(LockedFile::Lock::Exclusive)) {
        // A folder whose file system takes no locks tells nobody's hold.
        h = f.refusedByOtherHolder() ? Abandonado::Retenido : Abandonado::NoSePuedeTomar;
        f.close();
    }
    if (hallado) *hallado = h;
    return f;
}
