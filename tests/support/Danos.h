#pragma once

// A database file damaged as a disk, a crash or a careless copy damages it,
// with nothing of the program's own in between.

#include <QString>

enum class Dano {
    PrimeraPagina, // its first page overwritten: SQLite says it is no database
    Mitad,         // cut to half its size: SQLite finds it malformed
    Vacio,         // emptied to 0 bytes: SQLite reads it as an empty database
    PaginaDeTabla, // the first page of a table's rows zeroed: it opens, the table is malformed
};

// The damage's name, for a test's trace.
const char* nombreDano(Dano dano);
// Damages the file at ruta; false when it could not be done.
bool danar(const QString& ruta, Dano dano);
