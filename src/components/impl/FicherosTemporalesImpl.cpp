/*
 * Creates empty temporary files with unique random names, by default inside a folder that belongs
 * only to the current user. strNuevoFicheroTemporal checks the prefix and takes the folder from
 * strCarpetaPrivada when none is given. It then keeps trying random names until an exclusive
 * create succeeds. Problems are reported as RuntimeError with a text in the program's language.
 */
#include "FicherosTemporalesImpl.h"

#include "core/LockedFile.h"
#include "core/ProgramPaths.h"
#include "core/RuntimeError.h"
#include "core/StandardTexts.h"
#include "core/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The component's texts, and the system's reason in them, speak the program's language.
QString texto(const char* castellano, const char* euskera) {
    return textFor(standardTextsLanguage(), castellano, euskera);
}

QString noPrivada(const QString& carpeta) {
    return texto("La carpeta temporal '%1' no es privada", "'%1' aldi baterako karpeta ez da pribatua")
        .arg(carpeta);
}
} // namespace

std::unique_ptr<FicherosTemporales> nuevoFicherosTemporales() {
    return std::make_unique<FicherosTemporalesImpl>();
}

QString FicherosTemporalesImpl::strCarpetaPrivada() {
    const QString carpeta = ProgramPaths::join(
        ProgramPaths::tempFolder(), QStringLiteral("orvandia-%1").arg(static_cast<qulonglong>(::getuid())));
    const QByteArray ruta = QFile::encodeName(carpeta);
    // An existing folder is accepted here and judged by the checks that follow; any other mkdir
    // failure is an error, with errno copied before building the text can change it.
    if (::mkdir(ruta.constData(), 0700) != 0 && errno != EEXIST) {
        const int error = errno;
        throw RuntimeError(texto("No se pudo crear la carpeta temporal '%1': %2",
                                 "Ezin izan da '%1' aldi baterako karpeta sortu: %2")
                               .arg(carpeta, describeSystemError(error)));
    }
    struct stat st {};
    // lstat does not follow links, so a symbolic link in place of the folder fails S_ISDIR; a
    // folder owned by another user fails as well.
    if (::lstat(ruta.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        throw RuntimeError(noPrivada(carpeta));
    // A folder of the user with wider permissions, such as 0755, is narrowed to 0700; only a
    // failing chmod makes it unusable.
    if ((st.st_mode & 0777) != 0700 && ::chmod(ruta.constData(), 0700) != 0)
        throw RuntimeError(noPrivada(carpeta));
    return carpeta;
}

QString FicherosTemporalesImpl::strNuevoFicheroTemporal(const QString& strCarpeta, const QString& strPrefijo,
                                                        int) {
    // At most 20 letters, digits, underscores or hyphens, so the prefix cannot bring a path
    // separator or dots into the name.
    static const QRegularExpression prefijoValido(QStringLiteral("^[A-Za-z0-9_-]{0,20}$"));
    if (!prefijoValido.match(strPrefijo).hasMatch())
        throw RuntimeError(texto("Prefijo de fichero temporal no válido: '%1'",
                                 "Aldi baterako fitxategiaren aurrizki baliogabea: '%1'")
                               .arg(strPrefijo));
    const QString carpeta = strCarpeta.isEmpty() ? strCarpetaPrivada() : strCarpeta;
    for (int intento = 0; intento < 100; ++intento) {
        // The low 40 bits of a random number as 10 hex digits. The whole name is upper-cased, so
        // the prefix tmp gives names such as TMP00A3F91C27.TMP.
        const QString nombre =
            QStringLiteral("%1%2.TMP")
                .arg(strPrefijo)
                .arg(QRandomGenerator::system()->generate64() & 0xFFFFFFFFFFull, 10, 16, QLatin1Char('0'))
                .toUpper();
        const QString ruta = ProgramPaths::join(carpeta, nombre);
        // O_EXCL makes creation fail with EEXIST when the name is taken, which uses up one of the
        // 100 tries; any other error stops at once.
        const int fd =
            ::open(QFile::encodeName(ruta).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return QDir::cleanPath(QFileInfo(ruta).absoluteFilePath());
        }
        const int error = errno;
        if (error != EEXIST)
            throw RuntimeError(texto("No se pudo crear un fichero temporal en '%1': %2",
                                     "Ezin izan da aldi baterako fitxategi bat sortu '%1' karpetan: %2")
                                   .arg(carpeta, describeSystemError(error)));
    }
    throw RuntimeError(texto("No se pudo crear un fichero temporal en '%1'",
                             "Ezin izan da aldi baterako fitxategi bat sortu '%1' karpetan")
                           .arg(carpeta));
}
