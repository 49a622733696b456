/*
 * Prepares the private working folder of this process's filing runs and removes those left by
 * processes that are gone. Both functions walk the same two parent folders, named by the user's
 * numeric uid. Working folders are named ORV- plus the process id, so creation and cleanup must
 * agree on that name.
 */
#include "TrabajoPresentacion.h"

#include "core/Codec.h"
#include "core/ProgramPaths.h"
#include "core/RuntimeError.h"
#include "core/Text.h"
#include "library/SalidaImpresion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

const QString kPrefijo = QStringLiteral("ORV-");

// The private folders that may hold working folders: the temporary
// folder's, then the program folder's.
QStringList carpetasBase() {
    // For example, uid 1000 gives "orvandia-1000", which keeps users sharing one temporary folder
    // apart.
    const QString usuario = QStringLiteral("orvandia-%1").arg(static_cast<qulonglong>(::getuid()));
    return {ProgramPaths::join(ProgramPaths::tempFolder(), usuario),
            ProgramPaths::join(ProgramPaths::join(ProgramPaths::programFolder(), QStringLiteral("TEMP")),
                               usuario)};
}

// A folder of the user's alone: created 0700, refused when it is a link or
// someone else's.
bool booCarpetaPrivada(const QString& carpeta) {
    QDir().mkpath(QFileInfo(carpeta).absolutePath());
    const QByteArray ruta = QFile::encodeName(carpeta);
    // EEXIST is accepted so that an existing folder is checked below instead of refused.
    if (::mkdir(ruta.constData(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    // lstat does not follow links, so a link fails S_ISDIR and is refused.
    if (::lstat(ruta.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
    // A looser mode such as 0755 is tightened to 0700, and the folder is refused if chmod fails.
    return (st.st_mode & 0777) == 0700 || ::chmod(ruta.constData(), 0700) == 0;
}

bool booProcesoVivo(qint64 pid) {
    // Signal 0 only tests whether the process exists. EPERM means it exists under another user, so
    // it counts as alive.
    return pid == QCoreApplication::applicationPid() || ::kill(static_cast<pid_t>(pid), 0) == 0 ||
           errno == EPERM;
}

} // namespace

QString strCarpetaTrabajoPresentacion(const QString& strIdioma) {
    QStringList rechazadas;
    for (const QString& base : carpetasBase()) {
        const QString carpeta =
            ProgramPaths::join(base, kPrefijo + QString::number(QCoreApplication::applicationPid()));
        // The print module reads these paths from a Windows-1252 file.
        if (!Cp1252::canEncode(carpeta)) {
            rechazadas << QDir::toNativeSeparators(base);
            continue;
        }
        // The parent is made private before its child is created inside it.
        if (booCarpetaPrivada(base) && booCarpetaPrivada(carpeta)) return carpeta;
        rechazadas << QDir::toNativeSeparators(base);
    }
    throw RuntimeError(
        textFor(strIdioma,
                "No hay ninguna carpeta donde preparar la presentación: las carpetas %1 no se pueden crear o "
                "sus nombres tienen caracteres que el módulo de impresión no admite.",
                "Ez dago aurkezpena prestatzeko karpetarik: %1 karpetak ezin dira sortu edo haien izenek "
                "inprimatzeko moduluak onartzen ez dituen karaktereak dituzte.")
            .arg(rechazadas.join(QStringLiteral(", "))));
}

void LimpiarPresentacionesInterrumpidas() {
    static const QRegularExpression kCarpeta(QStringLiteral("^ORV-([0-9]{1,10})$"));
    for (const QString& base : carpetasBase()) {
        const QDir dir(base);
        if (!dir.exists()) continue;
        // Links are skipped, so removeRecursively never goes through a link named like a working
        // folder.
        for (const QString& nombre : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
            const QRegularExpressionMatch m = kCarpeta.match(nombre);
            if (!m.hasMatch() || booProcesoVivo(m.captured(1).toLongLong())) continue;
            QDir(dir.filePath(nombre)).removeRecursively();
        }
    }
    LimpiarImpresionesInterrumpidas(ProgramPaths::programFolder());
}
