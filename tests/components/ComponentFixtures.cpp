/*
 * Sets up the fixtures that the component tests share. It lists the SQL files found under the
 * source tree's data folders and keeps one copy of the reference database that the build
 * generates, shared by the whole test program. Two structs open connections, either on that copy
 * or on a fresh user database. Any step that fails throws std::runtime_error, so a test stops
 * before its body runs.
 */
#include "ComponentFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace {
// Each path returned is relative: the folder, a slash, then the file name. QDir::Name sorts the
// entries by name.
QStringList sqlFiles(const QString& folder, const QString& pattern) {
    QStringList files;
    for (const QString& name : QDir(sourcePath(folder)).entryList({pattern}, QDir::Files, QDir::Name))
        files << folder + QLatin1Char('/') + name;
    return files;
}
} // namespace

QStringList referenceSqlFiles() {
    return sqlFiles(QStringLiteral("data/reference"), QStringLiteral("*.sql"));
}
QStringList userSqlFiles() {
    return sqlFiles(QStringLiteral("data/user"), QStringLiteral("QARNOW06*.sql"));
}

const QString& referenceDatabasePath() {
    // The generated database itself: its start-up batch comes from the database builder.
    static QTemporaryDir dir;
    // Both statics are set up on the first call only, and the temporary folder lives until the
    // program ends. Every later call returns the same path without copying again.
    static const QString path = [] {
        const QString copia = dir.filePath(QStringLiteral("QARNOR06.MDB"));
        if (!QFile::copy(buildProgramPath(QStringLiteral("QARNOR06.MDB")), copia))
            throw std::runtime_error("no generated reference database");
        return copia;
    }();
    return path;
}

ReferenceComponents::ReferenceComponents() {
    // With the third argument true the reference database is opened for reading only. The
    // dictionary and the mappings are then read from it in this order.
    if (!bdLectura->booAbrir(referenceDatabasePath(), 0, true))
        throw std::runtime_error("reference database");
    if (!objetos->booInicializar(*bdLectura->dbBaseDatos(), QStringLiteral("OBJETOS")))
        throw std::runtime_error("data dictionary");
    if (!sql->booInicializar(*bdLectura)) throw std::runtime_error("record mappings");
}

UserDatabase::UserDatabase() : files(userSqlFiles()) {
    if (!bd->booAbrir(files.path(), 0, false)) throw std::runtime_error("user database");
}
