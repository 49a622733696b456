#include "ComponentFixtures.h"

#include <QDir>
#include <stdexcept>

namespace {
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
    static TempDatabase db(referenceSqlFiles());
    static const QString path = db.path();
    return path;
}

ReferenceComponents::ReferenceComponents() {
    if (!bdLectura->booAbrir(referenceDatabasePath(), 0, true))
        throw std::runtime_error("reference database");
    if (!objetos->booInicializar(*bdLectura->dbBaseDatos(), QStringLiteral("OBJETOS")))
        throw std::runtime_error("data dictionary");
    if (!sql->booInicializar(*bdLectura)) throw std::runtime_error("record mappings");
}

UserDatabase::UserDatabase() : files(userSqlFiles()) {
    if (!bd->booAbrir(files.path(), 0, false)) throw std::runtime_error("user database");
}
