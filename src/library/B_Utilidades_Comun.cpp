/*
 * Shared helpers: INI paths built from a folder and a file name, profile reads and writes, program
 * launching through QProcess, a synchronous Tab for Enter-as-Tab, and the version suffix of window
 * captions. The INI reads and writes resolve the path with vntRutaINI and call the library's
 * profile routines inside a trap, so a failure yields the trap's default, an empty string for a
 * read. Both booLanzarProceso overloads end in the one taking a program and an argument list,
 * which throws inside its trap when the program cannot start.
 */
#include "B_Utilidades_Comun.h"

#include "BFG_FIC.h"
#include "LibraryInternal.h"
#include "core/ErrorTrap.h"
#include "core/ProgramPaths.h"
#include "core/Text.h"
#include "core/Version.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

namespace {

const QString kIniTitle = QStringLiteral("Leer INI");
const QString kLineBreak = QStringLiteral("\r\n");

bool isSeparator(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// What the user is told when a program cannot be started.
QString startFailure(const QProcess& process) {
    const QString program = process.program();
    // A name with a slash is checked as a path, and a bare name is looked up on the executable
    // search path, so "not found" is told apart from a program that exists but would not start.
    const bool found = program.contains(QLatin1Char('/'))
                           ? QFileInfo(program).isFile()
                           : !QStandardPaths::findExecutable(program).isEmpty();
    if (!found) return QStringLiteral("No se ha encontrado el archivo: ") + program;
    return QStringLiteral("No se ha podido iniciar el programa ") + program + QStringLiteral(" (") +
           process.errorString() + QLatin1Char(')');
}

} // namespace

namespace B_Utilidades_Comun {

QString strIzquierdaBuffer(const QString& text, std::int32_t length) {
    return length <= 0 ? QString() : text.left(length);
}

QString strCarpetaWindows() {
    QString folder = ProgramPaths::windowsFolder();
    // Trailing slashes are removed, but a one-character folder such as "/" is kept whole.
    while (folder.size() > 1 && isSeparator(folder.back()))
        folder.chop(1);
    return folder;
}

QString vntRutaINI(const QString& folder, const QString& fileName) {
    QString f = folder;
    // The marker is compared trimmed and upper-cased, and it is replaced before the empty check,
    // so an empty Windows folder also falls back to the current directory.
    if (trimBlanks(f).toUpper() == QLatin1String("($WINDIR)")) f = strCarpetaWindows();
    if (f.isEmpty()) f = QDir::currentPath();
    // f cannot be empty here, so back() is valid; a separator is added only when none already ends
    // the folder.
    if (!isSeparator(f.back())) f += QDir::separator();
    return ProgramPaths::nativeFragment(trimBlanks(trimBlanks(f) + trimBlanks(fileName)));
}

QString strLeerValorINI(const QString& folder, const QString& fileName, const QString& section,
                        const QString& key, const QString& defaultValue) {
    return trapped(kIniTitle, QString(), [&] {
        // The read gets a 1024 size, and the result is cut to 1023 characters.
        return strIzquierdaBuffer(LibraryInternal::readProfileString(vntRutaINI(folder, fileName), section,
                                                                     key, defaultValue, 1024),
                                  1023);
    });
}

void EscribirValorINI(const QString& folder, const QString& fileName, const QString& section,
                      const QString& key, const QString& value) {
    trappedVoid(kIniTitle, [&] {
        LibraryInternal::writeProfileString(vntRutaINI(folder, fileName), section, key, value);
    });
}

void EscribirValorINIFichero(const QString& iniPath, const QString& section, const QString& key,
                             const QString& value) {
    // Takes a complete path, without the folder rules of vntRutaINI.
    trappedVoid(kIniTitle, [&] { LibraryInternal::writeProfileString(iniPath, section, key, value); });
}

bool booLanzarProceso(const QString& program, const QStringList& arguments, bool wait) {
    return trapped(QStringLiteral("booLanzarProceso"), false, [&] {
        // A blank program counts as success, and nothing is started.
        if (trimBlanks(program).isEmpty()) return true;
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        // The program's output and error text go straight to this process's own channels.
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        if (!wait) {
            // The program runs on its own, not tied to this one.
            qint64 pid = 0;
            // A zero process id also counts as a failed start.
            if (!process.startDetached(&pid) || pid == 0) throw RuntimeError(startFailure(process));
            return true;
        }
        process.start();
        if (!process.waitForStarted(-1)) throw RuntimeError(startFailure(process));
        // Closing its input gives the program end-of-file at once, so a program that reads input
        // does not wait for any.
        process.closeWriteChannel();
        // Blocks the user interface until the program ends; its exit code is not read.
        process.waitForFinished(-1);
        return true;
    });
}

bool booLanzarProceso(const QString& commandLine, bool wait) {
    const QString line = trimBlanks(commandLine);
    // A blank line succeeds, unlike a quoted empty name, which is handled below.
    if (line.isEmpty()) return true;
    QStringList parts = QProcess::splitCommand(line);
    const QString program = parts.isEmpty() ? QString() : parts.takeFirst();
    if (trimBlanks(program).isEmpty()) {
        // A line such as "" names no program at all.
        reportError(QStringLiteral("booLanzarProceso"),
                    QStringLiteral("No se ha encontrado el archivo: ") + line);
        return false;
    }
    return booLanzarProceso(program, parts, wait);
}

void EnviarTecla_Tab(std::int16_t& keyAscii) {
    try {
        // Delivered at once, not queued: keys typed after Enter may already
        // be waiting, and they belong to the control the Tab leads to (or
        // to the one a refusing leave step keeps). The control handles it
        // as a typed Tab, leave step included.
        if (QWidget* focused = QApplication::focusWidget()) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            QApplication::sendEvent(focused, &tab);
        }
    } catch (...) {
        msgBox(describeException(std::current_exception()) + kLineBreak +
                   QStringLiteral("en B_Utilidades_Comun.EnviarTecla_Tab.") + kLineBreak,
               Msg::Information, QStringLiteral("Error"));
    }
    // Zeroed even after an error, so the caller never passes Enter on to the control.
    keyAscii = 0;
}

QString versionSuffix(int major, int minor, int revision) {
    if (revision == 0) return QStringLiteral(" (v%1.%2)").arg(major).arg(minor);
    return QStringLiteral(" (Test v%1.%2.%3)").arg(major).arg(minor).arg(revision);
}

void PonerVersionEnTitulo(QWidget* window) {
    try {
        // The suffix is added to the current caption, so a second call adds a second suffix; a
        // null window is ignored and any exception is dropped silently.
        if (window)
            window->setWindowTitle(window->windowTitle() +
                                   versionSuffix(Version::major, Version::minor, Version::revision));
    } catch (...) {
    }
}

} // namespace B_Utilidades_Comun
