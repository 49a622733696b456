#pragma once

#include "core/Database.h"

#include <QStringList>

// The declarant list reads the register from an index in the list's
// collation that holds every column the list shows or filters on, so the
// read walks the index alone and its first page comes at once, in every
// order the list's sort dialog offers: by name, by NIF, and by either tax
// situation followed by the name or the NIF in the same or the opposite
// direction (SQLite reads an index backwards, but not a mixed order, so
// the opposite one has an index of its own; a third term falls within
// groups of one or two records and is sorted there). The indexes of the
// situations also let the situation filter list the distinct values of a
// column by seeks alone.
//
// Built at start-up where the register's table has all those columns (a
// table of an older schema that lacks one is left as it is). An index of the
// list that this set no longer holds, and the name-only index in that
// collation which earlier databases had, are dropped, so each order keeps
// one index. True when the indexes stand. Failures throw RuntimeError.
bool ensureDeclarantListIndex(Database& db);

// The names of the list's indexes, in the order they are built.
QStringList declarantListIndexNames();
// The statement that builds one of them (empty for an unknown name).
QString declarantListIndexSql(const QString& name);
