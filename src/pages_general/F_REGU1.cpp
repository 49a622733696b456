#include "F_REGU1.h"

namespace {
using Diseno::celda;
using Diseno::FilaDiseno;
using Diseno::Tipo;

// The percentage boxes are narrow: room for "100,00".
constexpr int kAnchoPorcentaje = 900;

// One row of the territorial table: its administration's caption Lbl(lbl),
// the volume box txt(volumen) and the percentage box txt(porcentaje), each
// after its box number lblCte (same index), and the "%" label lblPor(fila).
struct FilaTerritorio {
    int lbl, volumen, porcentaje;
};
// Common territory, Surtena, Marbelia, Venzaro, Tolvesa and the total.
const FilaTerritorio kTerritorios[] = {{15, 12, 5}, {16, 13, 2}, {17, 14, 3},
                                       {18, 15, 4}, {19, 16, 0}, {20, 17, 11}};
// The quota column: boxes 50 to 55.
const Diseno::LineaCasilla kCuotas[] = {{9, 21, 1, 1},  {10, 22, 6, 6}, {11, 23, 7, 7},
                                        {12, 24, 8, 8}, {13, 25, 9, 9}, {14, 26, 10, 10}};

const std::vector<FilaDiseno> kDiseno = [] {
    // The title, the note and the column heads of the table.
    std::vector<FilaDiseno> f = {{"Lbl", 10, Tipo::Etiqueta, "fra_0", celda(0, 0, 1, 6)},
                                 {"Lbl", 11, Tipo::Etiqueta, "fra_0", celda(1, 0, 1, 6)},
                                 {"Lbl", 12, Tipo::Etiqueta, "fra_0", celda(2, 0)},
                                 {"Lbl", 13, Tipo::Etiqueta, "fra_0", celda(2, 1, 1, 2)},
                                 {"Lbl", 14, Tipo::Etiqueta, "fra_0", celda(2, 3, 1, 3)}};
    int fila = 3, por = 0;
    for (const FilaTerritorio& t : kTerritorios) {
        f.insert(f.end(),
                 {{"Lbl", t.lbl, Tipo::Etiqueta, "fra_0", celda(fila, 0)},
                  {"lblCte", t.volumen, Tipo::Etiqueta, "fra_0", celda(fila, 1)},
                  {"txt", t.volumen, Tipo::Caja, "fra_0", celda(fila, 2, 1, 1, Diseno::kAnchoImporte)},
                  {"lblCte", t.porcentaje, Tipo::Etiqueta, "fra_0", celda(fila, 3)},
                  {"txt", t.porcentaje, Tipo::Caja, "fra_0", celda(fila, 4, 1, 1, kAnchoPorcentaje)},
                  {"lblPor", por++, Tipo::Etiqueta, "fra_0", celda(fila, 5)}});
        ++fila;
    }
    for (const FilaDiseno& r : Diseno::lineas(kCuotas, "fra_0"))
        f.push_back(r);
    return f;
}();

const QString kObjeto = QStringLiteral("DEC_390");
} // namespace

F_REGU1::F_REGU1(QWidget* parent)
    : PaginaDeclaracion(QStringLiteral("F_REGU1"), kDiseno, {.lineaAyuda = true}, parent) {
    ajustes.strMarcadorAyuda = QStringLiteral("AJUSTES");
    // A territorial table whose percentages do not add up to 100 is asked.
    ajustes.booPreguntarAviso = true;
    ajustes.bloqueados = {{kObjeto, QStringLiteral("ID_DIF")},
                          {kObjeto, QStringLiteral("CTA_VNZR")},
                          {kObjeto, QStringLiteral("CTA_DIF")},
                          {kObjeto, QStringLiteral("POR_TOT")},
                          {kObjeto, QStringLiteral("VOL_OPER_TT")}};
    pagina.strNombreObjeto = kObjeto;
    pagina.camposLineaAyuda = {{kObjeto, QStringLiteral("CTA_COMP")},
                               {kObjeto, QStringLiteral("ING_OVD")},
                               {kObjeto, QStringLiteral("DEV_OVD")}};
}
