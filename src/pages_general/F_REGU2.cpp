#include "F_REGU2.h"

namespace {
// Eight amount lines: captions Lbl(11) to Lbl(18), box numbers and boxes 1
// to 8; box 2 is the territory's percentage.
const Diseno::LineaCasilla kLineas[] = {{0, 11, 1, 1}, {1, 12, 2, 2, 0}, {2, 13, 3, 3}, {3, 14, 4, 4},
                                        {4, 15, 5, 5}, {5, 16, 6, 6},    {6, 17, 7, 7}, {7, 18, 8, 8}};
const std::vector<Diseno::FilaDiseno> kDiseno = Diseno::lineas(kLineas, "fra_0");
} // namespace

F_REGU2::F_REGU2(QWidget* parent)
    : PaginaDeclaracion(QStringLiteral("F_REGU2"), kDiseno, {.lineaAyuda = true}, parent) {
    ajustes.strMarcadorAyuda = QStringLiteral("AJUSTES");
    const QString d = QStringLiteral("DECLARACION");
    ajustes.bloqueados = {{d, QStringLiteral("ID_DIF")}, {d, QStringLiteral("CUOTA_VNZ")}};
    pagina.camposLineaAyuda = {{d, QStringLiteral("CUOTA_COMP")}};
}
