#pragma once

#include <QString>
#include <QStringList>

class Database;

// Checks of a database file that comes from outside the program (a backup
// chosen by the user, the previous year's database): what its names stand
// for, which of its columns we know, and whether SQLite finds it sound.
// Nothing here writes.
namespace TablasAjenas {

enum class TipoObjeto { Ninguno, Tabla, Otro };

// What a name stands for in one schema of the connection: an ordinary table,
// something else (a view, a virtual table), or nothing.
TipoObjeto tipoObjeto(Database& db, const QString& esquema, const QString& nombre);

// Every column of a table, hidden and generated ones included.
QStringList columnasTabla(Database& db, const QString& esquema, const QString& tabla);

// Our spelling (checked as identifiers) of the columns of suyas that nuestras
// holds, compared without regard to case; the others go to ajenas.
QStringList columnasConocidas(const QStringList& nuestras, const QStringList& suyas, QStringList& ajenas);

// "" when the database passes SQLite's integrity check, else what it found.
QString problemaIntegridad(Database& db);

} // namespace TablasAjenas
