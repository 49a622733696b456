#include "F_ACT2.h"

#include "components/GestorIVA.h"
#include "components/GestorPantallas.h"
#include "components/GrupoControles.h"
#include "core/ErrorTrap.h"
#include "core/Text.h"
#include "forms/VarGlobal.h"
#include "library/ctlTextBox.h"

#include <QCheckBox>
#include <QPushButton>

namespace {
using Diseno::celda;
using Diseno::FilaDiseno;
using Diseno::Tipo;

const QString M = QStringLiteral("DEC_310");
const QString D = QStringLiteral("DECLARACION");

// Row n: its code box, description box and the boxes of income, index,
// percentage and payment.
constexpr int kCodigo[] = {15, 16, 17};
constexpr int kDescripcion[] = {0, 9, 14};
constexpr int kImportes[][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {10, 11, 12, 13}};

const std::vector<FilaDiseno> kDiseno = [] {
    std::vector<FilaDiseno> f;
    f.push_back({"chk", 1, Tipo::Casilla, "fra_0", celda(0, 0, 1, 8)});
    for (int l = 20; l <= 25; ++l)
        f.push_back({"Lbl", l, Tipo::Etiqueta, "fra_0", celda(1, l == 20 ? 1 : 2 * (l - 20) + 1)});
    for (int n = 1; n <= 3; ++n) {
        const int r = n + 1;
        f.push_back({"Lbl", 30 + n, Tipo::Etiqueta, "fra_0", celda(r, 0)});
        f.push_back({"txt", kCodigo[n - 1], Tipo::Caja, "fra_0", celda(r, 1, 1, 1, 800)});
        f.push_back({"txt", kDescripcion[n - 1], Tipo::Caja, "fra_0", celda(r, 3, 1, 1, 3600)});
        for (int k = 0; k < 4; ++k) {
            f.push_back({"lblCte", 56 + 4 * (n - 1) + k, Tipo::Etiqueta, "fra_0", celda(r, 4 + 2 * k)});
            f.push_back({"txt", kImportes[n - 1][k], Tipo::Caja, "fra_0", celda(r, 5 + 2 * k, 1, 1, 1200)});
        }
    }
    // The list buttons after the boxes: Tab goes from box to box.
    for (int n = 1; n <= 3; ++n)
        f.push_back({"cmdL", n - 1, Tipo::Boton, "fra_0", celda(n + 1, 2)});
    f.push_back({"chk", 0, Tipo::Casilla, nullptr, celda(2, 0)});
    return f;
}();

MarcoPagina marco() {
    MarcoPagina m;
    m.cabecera = MarcoPagina::Cabecera::Simplificada;
    m.barra = {4, 2, 3, 0, 1};
    return m;
}

} // namespace

F_ACT2::F_ACT2(QWidget* parent)
    : PaginaActividades(QStringLiteral("F_ACT2"), kDiseno, marco(), PoliticaEpigrafe::kAgricola310,
                        std::span(kFilasAgricolas310), parent) {
    ajustes.pantallasRecalculadas = {QStringLiteral("F_REGU4"), QStringLiteral("F_RESUL4")};
    for (int i = 0; i <= 2; ++i)
        connect(control<QPushButton>(QStringLiteral("cmdL"), i), &QPushButton::clicked, this,
                [this, i] { cmdL_Click(i); });
    connect(control<QCheckBox>(QStringLiteral("chk"), 1), &QCheckBox::toggled, this,
            [this](bool marcada) { trappedVoid(QStringLiteral("chk_click"), [&] { chk_Click(marcada); }); });
}

// ---------------------------------------------------------------- load

void F_ACT2::loadPage() {
    for (int n = 1; n <= 3; ++n) {
        Bloquear(D, QStringLiteral("ACTIVIDAD_%1").arg(n));
        for (const char* c : {"IND_CUOTA_%1", "PORCEN_ACT_%1", "INGR_ACT_%1"})
            Bloquear(M, QString::fromLatin1(c).arg(n));
    }
}

void F_ACT2::afterLoadPage() {
    const QString principal = valor(QStringLiteral("DECLARANTE"), QStringLiteral("ACT_EPI"));
    const QString noActividad = valor(M, QStringLiteral("NO_ACT_PPAL"));
    const QString codigo1 = valor(M, QStringLiteral("EPI_ACT_1"));
    // A return whose main activity was not carried out opens without it in row 1.
    if (!principal.isEmpty() && txt(kCodigo[0])->Text() == principal && noActividad == QLatin1String("S"))
        escribirCodigo(kCodigo[0], QString());
    if (!varGlobal().objGestorIVA->booMostrarNoActividadPrincipal(*colDatos, true, false, codigo1,
                                                                  Value(noActividad)))
        control<QCheckBox>(QStringLiteral("chk"), 1)->setVisible(false);
}

// ---------------------------------------------------------------- buttons

void F_ACT2::cmdL_Click(int index) {
    trappedVoid(QStringLiteral("cmd_click"), [&] {
        if (index >= 0 && index <= 2) filas().alElegir(index + 1);
    });
}

void F_ACT2::chk_Click(bool marcada) {
    if (DataScreen::booCargando()) return;
    const QString principal = valor(QStringLiteral("DECLARANTE"), QStringLiteral("ACT_EPI"));
    ctlTextBox* caja = txt(kCodigo[0]);
    const bool vaciar = marcada && caja->Text() == principal;
    const bool llenar = !marcada && caja->Text().isEmpty();
    if (principal.isEmpty() || (!vaciar && !llenar)) return;
    escribirCodigo(kCodigo[0], vaciar ? QString() : principal);
}
