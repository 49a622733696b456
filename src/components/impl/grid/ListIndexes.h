#pragma once

#include "core/Database.h"

// The declarant list reads the register in its name order from an index in
// the list's collation that holds every column the list shows or filters
// on, so the read walks the index alone and its first page comes at once.
// Built at start-up where the register's table has all those columns (a
// table of an older schema that lacks one is left as it is); the name-only
// index in that collation which earlier databases had is dropped once this
// one stands, so the register keeps one such index. True when the index
// stands. Failures throw RuntimeError.
bool ensureDeclarantListIndex(Database& db);
