#include "F_DEVEN.h"

#include "core/ErrorTrap.h"

#include <QCheckBox>

namespace {
using Diseno::celda;
using Diseno::FilaDiseno;
using Diseno::Tipo;

// The rows in box order, which is the order of the focus.
const std::vector<FilaDiseno> kDiseno = [] {
    std::vector<FilaDiseno> f = {
        {"Lbl", 10, Tipo::Etiqueta, "fra_0", celda(0, 2)},
        {"Lbl", 11, Tipo::Etiqueta, "fra_0", celda(0, 3)},
        {"Lbl", 12, Tipo::Etiqueta, "fra_0", celda(0, 5)},
    };
    auto caption = [&](int lbl, int fila, int columnas = 1) {
        f.push_back({"Lbl", lbl, Tipo::Etiqueta, "fra_0", celda(fila, 0, 1, columnas)});
    };
    auto casilla = [&](int fila, int columna, int cte, int txt) {
        f.push_back({"lblCte", cte, Tipo::Etiqueta, "fra_0", celda(fila, columna)});
        f.push_back({"txt", txt, Tipo::Caja, "fra_0", celdaImporte(fila, columna + 1)});
    };
    // A base, its rate lblTipo(tipo) and its quota: box numbers cte and cte + 1.
    auto tipo = [&](int fila, int cte, int base, int cuota, int tipo) {
        casilla(fila, 1, cte, base);
        f.push_back({"lblTipo", tipo, Tipo::Etiqueta, "fra_0", celda(fila, 3)});
        casilla(fila, 4, cte + 1, cuota);
    };
    caption(13, 1);
    tipo(1, 2, 1, 2, 1);
    tipo(2, 4, 3, 4, 2);
    tipo(3, 6, 5, 6, 3);
    caption(14, 4);
    tipo(4, 8, 9, 10, 4);
    tipo(5, 10, 11, 12, 5);
    tipo(6, 12, 13, 14, 6);
    tipo(7, 14, 19, 20, 7);
    // Base and quota without a rate.
    const int sinTipo[][5] = {{15, 8, 16, 15, 16}, {16, 9, 18, 8, 18}, {17, 10, 20, 21, 22}};
    for (const auto& [lbl, fila, cte, base, cuota] : sinTipo) {
        caption(lbl, fila);
        casilla(fila, 1, cte, base);
        casilla(fila, 4, cte + 1, cuota);
    }
    caption(18, 11, 4);
    casilla(11, 4, 22, 17);
    f.push_back({"Lbl", 19, Tipo::Etiqueta, nullptr, celda(2, 0)});
    f.push_back({"chk", 0, Tipo::Casilla, nullptr, celda(3, 0)});
    return f;
}();

// The seven quotas at the rates of the general regime and of the equivalence surcharge.
const QStringList kCuotas = {"RG_CT4", "RG_CT7", "RG_CT16", "RE_CT05", "RE_CT1", "RE_CT4", "RE_CT175"};
} // namespace

F_DEVEN::F_DEVEN(QWidget* parent)
    : PaginaDeclaracion(QStringLiteral("F_DEVEN"), kDiseno, {}, parent),
      m_cuotas(*this, {QStringLiteral("DECLARACION"),
                       QStringLiteral("DEVEN_MANUAL"),
                       kCuotas,
                       {QStringLiteral("RG_BI7"), QStringLiteral("RG_BI4")}}) {
    ajustes.strMarcadorAyuda = QStringLiteral("DEVENGADO");
    ajustes.botonesOcultos = {2};
    ajustes.botones.erase(2); // no Anterior on the first page
    ajustes.booPreguntarAviso = true;
    ajustes.strTituloBotones.clear(); // the caption
    pagina.booPantalla390 = true;
    pagina.booCambio331AlAceptar = true;
    connect(control<QCheckBox>(QStringLiteral("chk"), 0), &QCheckBox::toggled, this, [this](bool marcada) {
        trappedVoid(QStringLiteral("chk_click"), [&] { m_cuotas.Marcar(marcada); });
    });
}

void F_DEVEN::loadPage() {
    m_cuotas.BloquearAlCargar();
    Bloquear(pagina.strNombreObjeto, QStringLiteral("TOT_CT"));
}
