#pragma once

#include "LectorDatos.h"

#include <QByteArray>
#include <vector>

class GestorFicherosBD;

// The lines of the error file, in the record format "MI_FORMATO_LOG"; each
// line ends in CR LF. A text longer than its field is cut at the field.
QByteArray ficheroErrores(const GestorFicherosBD& formatoLog, const std::vector<Hallazgo>& hallazgos);
