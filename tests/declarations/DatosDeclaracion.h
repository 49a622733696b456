#pragma once

// Data sets of returns for the tests, made through the program's own object component.

#include "core/DataSet.h"

#include <QString>

// A declarant's record: that NIF and name, and the tax situation whose flag
// is "S" ("GE", "EXP", "RES" or "SIMP").
DataObjectPtr Declarante(const QString& nif, const QString& situacion = QStringLiteral("RES"),
                         const QString& nombre = QStringLiteral("ARRIZABALAGA MENDI, JONE"));
// "DECLARANTE" and a blank "DECLARACION" and "CABECERA", as a new return starts.
DataSetPtr NuevoConjunto(const DataObjectPtr& declarante);
// The same with "DECLARACION" holding a stored return's year, period and situation.
DataSetPtr ConjuntoGuardado(const DataObjectPtr& declarante, int ejercicio, const QString& periodo,
                            const QString& situacion = QStringLiteral("RES"));
// A field of an object of the set, as text.
QString Campo(const DataSet& datos, const QString& objeto, const QString& campo);
