#pragma once

#include <QStringList>

class Database;

// Every row of every table of the database, each value as SQLite quotes
// it (its type and its bytes), sorted: two equal lists are the same data.
// The columns named in fuera ("TABLE.COLUMN") are left out.
QStringList Volcado(Database& bd, const QStringList& fuera = {});
