#pragma once

#include "LectorDatos.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class QPrinter;

// The printed form of a return: its header (model, year, period by its
// description), the declarant, every box with its value, the texts of the
// boxes that hold one, the invoice series and pro-rata rows and the
// signature. Each return is printed once per copy, each copy starting on a
// page of its own; every part that does not fit where it would begin goes
// on over the next page, which repeats the header. A text goes on over as
// many lines as it needs, broken at blanks, and a word longer than a line
// within the word. What cannot be placed whole on a page (a part taller than
// a page, a character wider than it) is not drawn and is told back, so that
// the run fails openly instead of losing it.

// A box's value as the form shows it: "-1.234,56", "21,00", the text of a mark.
QString strValorCasilla(const CasillaLeida& c);

// What the form reads from the reference database besides the data file.
struct DescripcionesImpreso {
    // The period's description by its code ("1" "1er TRIMESTRE", "F"
    // "FEBRERO"), in the run's language.
    QHash<QString, QString> periodos;
    // A text box that explains an amount box, by model and text box ("331",
    // 45): the amount's box (42), under whose number the text is printed,
    // and the texts of the codes the box holds, in the run's language (a
    // code without text is printed as it is).
    struct TextoCasilla {
        int casillaImporte = 0;
        QHash<QString, QString> textos;
    };
    QHash<QString, TextoCasilla> textosCasilla;
    static QString clave(const QString& modelo, int casilla) {
        return modelo + QLatin1Char('/') + QString::number(casilla);
    }
};

// Draws the pages of the run on the printer (or PDF): for every return the
// taxpayer's copies, then the authority's. False when the printer could not
// be started or did not end well (a PDF that could not be written whole).
// noColocados receives one text for each part that could not be placed;
// the run is then not a printed run.
bool dibujarImpresos(QPrinter& impresora, const std::vector<DeclaracionLeida>& declaraciones,
                     int intCopiasInteresado, int intCopiasAdministracion, const QString& idioma,
                     const DescripcionesImpreso& descripciones, QStringList& noColocados);
