#pragma once

#include "LectorDatos.h"

#include <QHash>
#include <QString>
#include <vector>

class QPrinter;

// The printed form of a return: its header (model, year, period by its
// description), the
// declarant, every box with its value, the invoice series and pro-rata rows
// and the signature. Each return is printed once per copy, each copy on a
// page of its own (a return with more boxes than a page holds goes on over
// the next page).

// A box's value as the form shows it: "-1.234,56", "21,00", the text of a mark.
QString strValorCasilla(const CasillaLeida& c);

// The period's description by its code ("1" "1er TRIMESTRE", "F" "FEBRERO"),
// in the run's language.
using DescripcionesPeriodo = QHash<QString, QString>;

// Draws the pages of the run on the printer (or PDF): for every return the
// taxpayer's copies, then the authority's. False when the printer could not
// be started or did not end well (a PDF that could not be written whole).
bool dibujarImpresos(QPrinter& impresora, const std::vector<DeclaracionLeida>& declaraciones,
                     int intCopiasInteresado, int intCopiasAdministracion, const QString& idioma,
                     const DescripcionesPeriodo& periodos);
