#include "SalidaImpresion.h"

#include "core/ProgramPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <utility>

FicheroRetenido::FicheroRetenido(FicheroRetenido&& otro) noexcept
    : m_alSoltar(otro.m_alSoltar), m_fichero(std::move(otro.m_fichero)), m_ruta(std::move(otro.m_ruta)) {
    otro.m_ruta.clear();
}

FicheroRetenido& FicheroRetenido::operator=(FicheroRetenido&& otro) noexcept {
    if (this != &otro) {
        soltar();
        m_alSoltar = otro.m_alSoltar;
        m_fichero = std::move(otro.m_fichero);
        m_ruta = std::move(otro.m_ruta);
        otro.m_ruta.clear();
    }
    return *this;
}

bool FicheroRetenido::tomar(const QString& ruta, bool& ocupado) {
    soltar();
    ocupado = false;
    LockedFile f;
    if (!f.open(ruta, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600)) {
        ocupado = f.error() == EEXIST || f.error() == ELOOP;
        return false;
    }
    // Between the create and the lock a starting copy may have found the
    // file unlocked and removed it: the name is then taken again, or
    // another one.
    if (!f.tryLock(LockedFile::Lock::Shared)) {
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

FicheroRetenido reservarPdfImpresion(const QString& carpetaPrograma, const QDateTime& momento) {
    const QString base = QStringLiteral("ORVIMP-") + momento.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString ruta = ProgramPaths::join(carpetaPrograma, base + QStringLiteral(".PDF"));
    FicheroRetenido pdf(FicheroRetenido::AlSoltar::BorrarSiVacio);
    for (int n = 2;; ++n) {
        bool ocupado = false;
        if (pdf.tomar(ruta, ocupado)) return pdf;
        if (!ocupado) {
            pdf.nombrar(ruta);
            return pdf;
        }
        ruta = ProgramPaths::join(carpetaPrograma, base + QStringLiteral("-%1.PDF").arg(n));
    }
}

FicheroRetenido tomarTemporalImpresion(const QString& carpeta) {
    static const char kLetras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    FicheroRetenido temporal(FicheroRetenido::AlSoltar::Borrar);
    for (int intento = 0; intento < 100; ++intento) {
        QString nombre = QStringLiteral("ORVIMP-");
        for (int i = 0; i < 6; ++i)
            nombre += QLatin1Char(kLetras[QRandomGenerator::global()->bounded(int(sizeof kLetras) - 1)]);
        bool ocupado = false;
        if (temporal.tomar(ProgramPaths::join(carpeta, nombre + QStringLiteral(".tmp")), ocupado) || !ocupado)
            break;
    }
    return temporal;
}

LockedFile retenerPdfAjeno(const QString& ruta) {
    LockedFile f;
    if (ruta.isEmpty() || !f.open(ruta, O_RDONLY | O_NOFOLLOW) || !f.tryLock(LockedFile::Lock::Shared) ||
        !f.stillNamed())
        f.close();
    return f;
}

bool booFicheroPdfReservado(const QString& ruta) {
    const QFileInfo info(ruta);
    return info.isFile() && !info.isSymLink() && info.size() == 0;
}

void LimpiarImpresionesInterrumpidas(const QString& carpeta) {
    const QDir dir(carpeta);
    const QStringList nombres =
        dir.entryList({QStringLiteral("ORVIMP-*.PDF"), QStringLiteral("ORVIMP-*.tmp")},
                      QDir::Files | QDir::CaseSensitive, QDir::Name);
    for (const QString& nombre : nombres) {
        const bool formularios = nombre.endsWith(QStringLiteral(".PDF"));
        LockedFile f;
        // A file somebody holds cannot be locked; another user's cannot
        // even be opened for it.
        if (!f.open(dir.filePath(nombre), O_RDWR | O_NOFOLLOW | O_NONBLOCK) ||
            !f.tryLock(LockedFile::Lock::Exclusive))
            continue;
        // Forms stay, however they came there.
        if (formularios && f.size() != 0) continue;
        f.unlinkIfStillNamed();
    }
}
