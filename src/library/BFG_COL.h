#pragma once

#include "core/Collection.h"

namespace BFG_COL {

// Leaves the collection empty.
inline void VaciarColeccion(Collection& collection) {
    collection.clear();
}

} // namespace BFG_COL
