#pragma once

// The summary of a return's figures as they are now, while they are not
// stored, read without taking the user database's write lock.

#include "core/DataSet.h"

#include <QString>

class ConexionBD;
class clsDeclaracion;

// Every field of the header of one set into the other's.
void CopiarCabecera(const DataSet& origen, DataSet& destino);

// Reads into the "CABECERA" of colDatos (added when it has none) the summary
// that the stored returns' view gives, on bd, for the return its
// "DECLARANTE" and "DECLARACION" address. It is read into a header of its
// own, so that a read that finds nothing leaves the set's as it was. False
// when nothing was found (strError empty) or it could not be read
// (strError tells why).
bool booLeerCabeceraEn(ConexionBD& bd, DataSet& colDatos, QString& strError);
// The same, throwing when the summary was not read.
void LeerCabeceraEn(ConexionBD& bd, DataSet& colDatos);

// Reads into the "CABECERA" of colDatos the summary (amounts and result
// type) that the stored returns' view gives for the figures of colDatos,
// the return d addresses: the view is evaluated over a private copy of the
// return's rows into which the set is stored, on a connection of its own
// that only reads the user database, so that another workstation's write
// is never waited for and nothing is stored. Throws when it cannot be read
// (the header is then as it was).
void LeerCabeceraCalculada(clsDeclaracion& d, DataSet& colDatos);
