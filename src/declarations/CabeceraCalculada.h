#pragma once

// The summary of a return's figures as they are now, while they are not
// stored, read without taking the user database's write lock.

#include "core/DataSet.h"

class clsDeclaracion;

// Reads into the "CABECERA" of colDatos the summary (amounts and result
// type) that the stored returns' view gives for the figures of colDatos,
// the return d addresses: the view is evaluated over a private copy of the
// return's rows into which the set is stored, on a connection of its own
// that only reads the user database, so that another workstation's write
// is never waited for and nothing is stored. Throws when it cannot be read
// (the header is then as it was).
void LeerCabeceraCalculada(clsDeclaracion& d, DataSet& colDatos);
