#include "F_OPERESP.h"

namespace {
// Boxes 103 to 117 in one column, captions Lbl(11) to Lbl(25) and box
// numbers lblCte(1) to lblCte(15): box 110 is txt(0), box 111 (the total) txt(8).
const Diseno::LineaCasilla kLineas[] = {
    {0, 11, 1, 1},    {1, 12, 2, 2},    {2, 13, 3, 3},    {3, 14, 4, 4},    {4, 15, 5, 5},
    {5, 16, 6, 6},    {6, 17, 7, 7},    {7, 18, 8, 0},    {8, 19, 9, 8},    {9, 20, 10, 9},
    {10, 21, 11, 10}, {11, 22, 12, 11}, {12, 23, 13, 12}, {13, 24, 14, 13}, {14, 25, 15, 14}};
const std::vector<Diseno::FilaDiseno> kDiseno = Diseno::lineas(kLineas, "fra_0");
const QString kObjeto = QStringLiteral("DEC_390");
} // namespace

F_OPERESP::F_OPERESP(QWidget* parent) : PaginaDeclaracion(QStringLiteral("F_OPERESP"), kDiseno, {}, parent) {
    ajustes.strMarcadorAyuda = QStringLiteral("PAN_OPER");
    ajustes.booRecalcularAlCargar = true;
    ajustes.bloqueados = {{kObjeto, QStringLiteral("OE_TOT")}};
    pagina.strNombreObjeto = kObjeto;
}
