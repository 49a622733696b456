/*
 * Builds the fixtures tests run on: a temporary program folder that ProgramPaths points into while
 * it lives, and a temporary SQLite database filled from scripts or SQL text. Fixture paths are
 * compile-time directory macros pasted in front of a relative name. The folder's constructor
 * creates its windows and tmp subfolders before handing them to ProgramPaths, and its destructor
 * puts ProgramPaths back to its defaults rather than to what it held before.
 */
#include "TestFolders.h"

#include "core/ProgramPaths.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

// The macro is pasted into a string literal, so "data/x.sql" becomes the source directory plus
// "/data/x.sql"; whether the file exists is not checked here.
QString sourcePath(const QString& relative) {
    return QStringLiteral(ORV_SOURCE_DIR "/") + relative;
}
// The user and network databases come from the build's templates: the
// program folder's copies hold whatever a local run of the program stored.
QString buildProgramPath(const QString& name) {
    // Compared without regard to case, so "qarnow06.mdb" also comes from the templates; the
    // returned path keeps the caller's spelling of the name.
    if (name.compare(QLatin1String("QARNOW06.MDB"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("QARNON06.MDB"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(ORV_TEMPLATE_DIR "/") + name;
    return QStringLiteral(ORV_PROGRAM_DIR "/") + name;
}

TempProgramFolder::TempProgramFolder() {
    // The subfolders are made before the program paths are set to them, so ProgramPaths is given
    // folders that already exist.
    QDir(m_dir.path()).mkpath(QStringLiteral("windows"));
    QDir(m_dir.path()).mkpath(QStringLiteral("tmp"));
    ProgramPaths::setProgramFolder(m_dir.path());
    ProgramPaths::setWindowsFolder(file(QStringLiteral("windows")));
    ProgramPaths::setTempFolder(file(QStringLiteral("tmp")));
}

TempProgramFolder::~TempProgramFolder() {
    ProgramPaths::resetToDefaults();
}

QString TempProgramFolder::file(const QString& name) const {
    return m_dir.filePath(name);
}
QString TempProgramFolder::iniPath() const {
    return ProgramPaths::iniPath();
}

void TempProgramFolder::copyFromBuild(const QString& name) const {
    // QFile::copy refuses to overwrite an existing file, so an earlier copy is removed first.
    QFile::remove(file(name));
    if (!QFile::copy(buildProgramPath(name), file(name)))
        throw std::runtime_error("cannot copy " + name.toStdString());
    // The copy is made owner read-write whatever modes the build's file had, so a test can open it
    // for writing.
    QFile(file(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

void TempProgramFolder::writeFile(const QString& name, const QByteArray& bytes) const {
    QFile f(file(name));
    // WriteOnly truncates any earlier content; the file is closed when f goes out of scope.
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write " + name.toStdString());
    f.write(bytes);
}

TempDatabase::TempDatabase(const QStringList& sqlFilesOrText) : m_db(std::make_shared<Database>()) {
    m_path = m_dir.filePath(QStringLiteral("test.db"));
    m_db->open(m_path, Database::OpenMode::Create);
    for (const QString& item : sqlFilesOrText) {
        QFile f(sourcePath(item));
        // An item counts as a file only if it has no newline and opens under the source tree;
        // otherwise it is run as SQL, so a one-line statement is first tried as a path and a
        // misspelled path is run as SQL.
        if (!item.contains(QLatin1Char('\n')) && f.open(QIODevice::ReadOnly))
            m_db->execScript(QString::fromUtf8(f.readAll()));
        else
            m_db->execScript(item);
    }
}
