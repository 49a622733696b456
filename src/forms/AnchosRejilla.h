#pragma once

// The columns of a grid over the fields of a row object, each wide enough
// for what it can show: its title, and for an amount the largest amount the
// program takes, for a percentage a whole hundred, for a whole number or a
// text as many of its widest characters as the field holds.

#include "Diseno.h"

#include <QString>
#include <span>
#include <vector>

class QLabel;
class QLineEdit;
class QTableView;

namespace Diseno {

struct ColumnaRejilla {
    int ancho;            // design width in twips; 0 hides the column
    bool negrita = false; // a marked column: its cells are bold
};

// The widths in twips, column by column over the fields of objetoFilas in
// their order, never narrower than the design's; texts are measured only
// when booTextos (a column of descriptions may show less than its field).
std::vector<int> AnchosColumnas(const QTableView* rejilla, const QString& objetoFilas,
                                std::span<const ColumnaRejilla> columnas, const QString& idioma,
                                bool booTextos);

// The widest text the field of that object can show, by the rule above: a
// text field of length n shows n of its widest characters.
QString strTextoMayor(const QString& objeto, const QString& campo);

// The width in twips a cell of the grid needs to show the text whole, in
// the grid's font (bold where asked), the margins beside the text included.
int intAnchoCelda(const QTableView* rejilla, const QString& texto, bool negrita = false);

// The width in twips the label needs to show the text whole on one line,
// in its font, its frame, margins and indent included.
int intAnchoEtiqueta(QLabel* etiqueta, const QString& texto);

// The width in twips the entry box needs to show the text whole, its
// frame, margins and the cursor beside the text included.
int intAnchoCaja(const QLineEdit* caja, const QString& texto);

// Widens a twips-placed label or entry box (a ctlTextBox or a line) until
// it shows the widest text the field of that object can hold whole, in its
// font, carrying along what holds it as Ensanchar does; the width of the
// design is the least it keeps, so a second call changes nothing. Gives the
// twips it grew.
int intEnsancharAlCampo(QWidget* control, const QString& objeto, const QString& campo,
                        const Arrastre& arrastre = {});

// The width in twips a grid needs to show columns of those widths beside
// its vertical scroll bar.
int intAnchoRejilla(const QTableView* rejilla, std::span<const int> anchos);

} // namespace Diseno
