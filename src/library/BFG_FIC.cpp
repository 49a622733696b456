/*
 * Builds, splits and checks paths, and copies, deletes and creates files and folders. Both "/" and
 * "\" count as separators when a path is split, while joined paths take the platform separator.
 * The path routines run inside trapped and give an empty string on failure. The file routines give
 * false instead, and only the copy shows a box. booCrearRuta builds on booEsDirectorio and
 * booCrearDirectorio, one folder level at a time from the root down.
 */
#include "BFG_FIC.h"

#include "core/ErrorTrap.h"
#include "core/ProgramPaths.h"
#include "core/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>
#include <cstdio>

namespace {

// Line break used between the lines of the copy failure box.
const QString kLineBreak = QStringLiteral("\r\n");

QString title(const char* routine) {
    return QStringLiteral("Funciones generales de ficheros:") + QLatin1String(routine);
}

bool isSeparator(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// Scans from the end and gives -1 when there is no separator; either kind counts, so "a/b\c" gives
// 3.
qsizetype lastSeparator(const QString& path) {
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (isSeparator(path[i])) return i;
    return -1;
}

// A configured folder as the platform gives it: no final separator.
QString withoutFinalSeparator(const QString& folder) {
    QString f = trimBlanks(folder);
    // size > 1 keeps a lone root separator: "/data//" becomes "/data", "/" stays "/".
    while (f.size() > 1 && isSeparator(f.back()))
        f.chop(1);
    return f;
}

// The descriptions the user sees for the usual copy failures.
QString copyFailure(const QString& source, const QString& target) {
    // Checked in this order after the failure: a missing source, then a missing target folder, and
    // otherwise a general access error.
    if (!QFileInfo(source).isFile()) return QStringLiteral("No se ha encontrado el archivo");
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
        return QStringLiteral("No se ha encontrado la ruta de acceso");
    return QStringLiteral("Error de acceso a la ruta o el archivo");
}

} // namespace

namespace BFG_FIC {

QString strComponerRuta(const QString& folder, const QString& fileName) {
    // An exception yields the empty QString given to trapped.
    return trapped(title("strComponerRuta"), QString(), [&] {
        const QChar sep = QDir::separator();
        QString f = ProgramPaths::nativeFragment(trimBlanks(folder));
        QString n = ProgramPaths::nativeFragment(trimBlanks(fileName));
        // With no folder the name stands alone, even when it is empty.
        if (f.isEmpty()) return n;
        if (f.back() != sep) f += sep;
        // Only one leading separator of the name is dropped, so folder "/data" and name "/x.ini"
        // give "/data/x.ini".
        if (!n.isEmpty() && n.front() == sep) n = trimBlanks(n.mid(1));
        return f + n;
    });
}

QString strExtraerRuta(const QString& path) {
    return trapped(title("strExtraerRuta"), QString(), [&] {
        const QString p = trimBlanks(path);
        const qsizetype at = lastSeparator(p);
        // The separator stays in the result: "/a/b.ini" gives "/a/", and "b.ini" gives "".
        return at < 0 ? QString() : trimBlanks(p.left(at + 1));
    });
}

QString strExtraerFichero(const QString& path) {
    return trapped(title("strExtraerRuta"), QString(), [&] {
        const QString p = trimBlanks(path);
        const qsizetype at = lastSeparator(p);
        if (at < 0) return p;
        return trimBlanks(p.mid(at + 1));
    });
}

// There are no short names on this platform: the path stands as it is.
QString strRutaCorta(const QString& path) {
    return path;
}

QString strDirectorioWindows() {
    return trapped(title("strDirectorioWindows"), QString(),
                   [] { return withoutFinalSeparator(ProgramPaths::windowsFolder()); });
}

QString strDirectorioSystem() {
    return trapped(title("strDirectorioSystem"), QString(),
                   [] { return withoutFinalSeparator(ProgramPaths::systemFolder()); });
}

bool booExisteFichero(const QString& path) {
    // Trimmed first; a folder at the path gives false.
    const QString p = trimBlanks(path);
    return !p.isEmpty() && QFileInfo(p).isFile();
}

bool booEsDirectorio(const QString& path) {
    // Unlike booExisteFichero, the path is not trimmed.
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool booQuitarAtributos(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !file.exists()) return false;
    // Adds owner read and write to the bits already set; false for an empty path or a missing
    // file.
    return file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
}

bool booBorrarFichero(const QString& path) {
    // Permissions are widened first so that a read-only file can still be removed; that step's own
    // result is ignored.
    booQuitarAtributos(path);
    if (path.isEmpty() || QFileInfo(path).isDir()) return false;
    return QFile::remove(path);
}

bool booCopiarFichero(const QString& source, const QString& target) {
    // Copied beside the target under a temporary name, then renamed over it:
    // an existing target is replaced, and kept whole when the copy fails.
    const QString temporary = target + QStringLiteral(".") +
                              QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".tmp");
    // An empty path or a target that is a folder fails before anything is copied; the copy goes
    // only to the temporary name.
    bool ok = !source.isEmpty() && !target.isEmpty() && !QFileInfo(target).isDir() &&
              QFile::copy(source, temporary);
    if (ok) {
        ok =
            std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0;
        // A failed rename removes the temporary, so no stray file is left beside the target.
        if (!ok) QFile::remove(temporary);
    }
    if (!ok) {
        msgBox(QStringLiteral("Origen: ") + source + kLineBreak + QStringLiteral("Destino: ") + target +
                   kLineBreak + QStringLiteral("Error: ") + copyFailure(source, target),
               Msg::Information, title("booCopiarFichero"));
    }
    return ok;
}

void CrearDirectorio(const QString& path) {
    // The result is ignored, and only the last level is made, so its parent must already exist.
    if (!path.isEmpty()) QDir().mkdir(path);
}

void CrearCarpeta(const QString& path) {
    CrearDirectorio(path);
}

bool booCrearDirectorio(const QString& path) {
    // False when the path exists even as a folder, so callers that accept "already there" test
    // first, as booCrearRuta does.
    if (path.isEmpty() || QFileInfo::exists(path)) return false;
    return QDir().mkdir(path);
}

bool booCrearRuta(const QString& path) {
    // An empty path counts as made.
    if (path.isEmpty()) return true;
    QString p = ProgramPaths::nativeFragment(path);
    // A final separator is added so that the last level is visited by the loop as well.
    if (!isSeparator(p.back())) p += QDir::separator();
    for (qsizetype i = 0; i < p.size(); ++i) {
        if (!isSeparator(p[i])) continue;
        // Each level keeps its trailing separator: "/a/b" visits "/", "/a/" and "/a/b/".
        const QString level = p.left(i + 1);
        // The root and the start of a network path are never made.
        if (level.size() <= 2 && std::all_of(level.begin(), level.end(), isSeparator)) continue;
        // An existing level is skipped, since booCrearDirectorio would refuse it.
        if (booEsDirectorio(level)) continue;
        if (!booCrearDirectorio(level)) return false;
    }
    return true;
}

} // namespace BFG_FIC
