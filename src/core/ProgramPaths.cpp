/*
 * Gives the program's folders and names from one process-wide table of overrides, each used when
 * set and otherwise replaced by a default from Qt or a fixed name. It also joins path pieces with
 * the platform separator, and resetToDefaults clears every override at once.
 */
#include "ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// An empty field means no override, so setting a value to "" brings its default back.
struct Overrides {
    QString programFolder, executableName, windowsFolder, systemFolder, tempFolder;
};
Overrides& overrides() {
    static Overrides o;
    return o;
}
} // namespace

namespace ProgramPaths {

QString programFolder() {
    if (!overrides().programFolder.isEmpty()) return overrides().programFolder;
    // Without an application object applicationDirPath cannot be asked, so the current folder is
    // used.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString executableName() {
    if (!overrides().executableName.isEmpty()) return overrides().executableName;
    return QStringLiteral("QARNO06");
}

QString iniPath() {
    return join(programFolder(), executableName() + QStringLiteral(".INI"));
}

QString windowsFolder() {
    if (!overrides().windowsFolder.isEmpty()) return overrides().windowsFolder;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString systemFolder() {
    if (!overrides().systemFolder.isEmpty()) return overrides().systemFolder;
    // Built on windowsFolder, so overriding only that one moves the system folder too.
    return join(windowsFolder(), QStringLiteral("system"));
}

QString tempFolder() {
    if (!overrides().tempFolder.isEmpty()) return overrides().tempFolder;
    return QDir::tempPath();
}

void setProgramFolder(const QString& f) {
    overrides().programFolder = f;
}
void setExecutableName(const QString& n) {
    overrides().executableName = n;
}
void setWindowsFolder(const QString& f) {
    overrides().windowsFolder = f;
}
void setSystemFolder(const QString& f) {
    overrides().systemFolder = f;
}
void setTempFolder(const QString& f) {
    overrides().tempFolder = f;
}
void resetToDefaults() {
    overrides() = Overrides{};
}

QString nativeFragment(const QString& fragment) {
    QString s = fragment;
    // Backslashes become forward slashes first, so a fragment stored with either separator ends up
    // with the native one.
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::toNativeSeparators(s);
}

QString join(const QString& folder, const QString& name) {
    QString f = nativeFragment(folder);
    QString n = nativeFragment(name);
    if (f.isEmpty()) return n;
    const QChar sep = QDir::separator();
    // Leading separators of the name are dropped, so "a" and "/b" join as a/b and not a//b; an
    // empty folder gives the name alone.
    while (n.startsWith(sep))
        n.remove(0, 1);
    return f.endsWith(sep) ? f + n : f + sep + n;
}

} // namespace ProgramPaths
