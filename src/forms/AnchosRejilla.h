#pragma once

// The columns of a grid over the fields of a row object, each wide enough
// for what it can show: its title, and for an amount the largest amount the
// program takes, for a percentage a whole hundred, for a whole number or a
// text as many of its widest characters as the field holds.

#include <QString>
#include <span>
#include <vector>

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

// The width in twips a grid needs to show columns of those widths beside
// its vertical scroll bar.
int intAnchoRejilla(const QTableView* rejilla, std::span<const int> anchos);

} // namespace Diseno
