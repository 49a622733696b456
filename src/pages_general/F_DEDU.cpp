#include "F_DEDU.h"

namespace {
// Six amount lines: captions Lbl(11) to Lbl(16), box numbers and boxes 1 to 6.
const Diseno::LineaCasilla kLinea[] = {{0, 11, 1, 1}};
const std::vector<Diseno::FilaDiseno> kDiseno = Diseno::repetir(Diseno::lineas(kLinea, "fra_0"), 6, 1, 1);
} // namespace

F_DEDU::F_DEDU(QWidget* parent) : PaginaDeclaracion(QStringLiteral("F_DEDU"), kDiseno, {}, parent) {
    ajustes.strMarcadorAyuda = QStringLiteral("DEDUCIBLE");
    ajustes.booPreguntarAviso = true;
    pagina.booPantalla390 = true;
    pagina.booCambio331AlAceptar = true;
}

void F_DEDU::loadPage() {
    Bloquear(pagina.strNombreObjeto, QStringLiteral("ID_TOT"));
    // The regularisation of investment goods is declared in the annual summaries only.
    const QString modelo = strModelo();
    if (modelo != QLatin1String("390") && modelo != QLatin1String("391"))
        Bloquear(pagina.strNombreObjeto, QStringLiteral("ID_RI"));
}
