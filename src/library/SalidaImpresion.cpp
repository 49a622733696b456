/*
 * Reserves and clears the files of a print run: a PDF named by the run's time, a random working
 * file, a shared hold on another run's PDF, and a sweep of what interrupted runs left. A name is
 * taken by creating the file through FicheroRetenido or LockedFile. The sweep removes only files
 * that tomarAbandonado hands back open.
 */
#include "SalidaImpresion.h"

#include "core/ProgramPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <fcntl.h>

FicheroRetenido reservarPdfImpresion(const QString& carpetaPrograma, const QDateTime& momento) {
    const QString base = QStringLiteral("ORVIMP-") + momento.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString ruta = ProgramPaths::join(carpetaPrograma, base + QStringLiteral(".PDF"));
    FicheroRetenido pdf(FicheroRetenido::AlSoltar::BorrarSiVacio);
    // The first try uses the bare name, so a taken name is retried as "-2", then "-3".
    for (int n = 2;; ++n) {
        bool ocupado = false;
        if (pdf.tomar(ruta, ocupado)) return pdf;
        // The creation failed for another reason than a taken name: the name is given untaken.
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
    // Stops on success or on a failure other than a taken name; otherwise at most 100 random names
    // are tried.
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
    // Any failing step closes f, so the caller gets a closed object and holds nothing.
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
        LockedFile f = tomarAbandonado(dir.filePath(nombre));
        if (!f.isOpen()) continue;
        // Forms stay, however they came there.
        if (formularios && f.size() != 0) continue;
        // The file goes only while its path still names the file that was opened.
        f.unlinkIfStillNamed();
    }
}
