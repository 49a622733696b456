#include "F_ACT2.h"

#include "components/GestorIVA.h"
#include "components/GestorPantallas.h"
#include "components/GrupoControles.h"
#include "core/ErrorTrap.h"
#include "core/Text.h"
#include "forms/VarGlobal.h"
#include "library/ctlTextBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

namespace {
using Diseno::celda;
using Diseno::FilaDiseno;
using Diseno::Tipo;

const QString D = QStringLiteral("DECLARACION");

// Activity n: its code box, description box and the boxes of income,
// index, percentage and payment.
constexpr int kCodigo[] = {15, 16, 17};
constexpr int kDescripcion[] = {0, 9, 14};
constexpr int kImportes[][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {10, 11, 12, 13}};

// Two lines to an activity, under a heading of two lines: the code, its
// list button and the description; below them the four amounts, each after
// its box number. The page stays within the smallest screen's width
// however long the description it shows.
const std::vector<FilaDiseno> kDiseno = [] {
    std::vector<FilaDiseno> f;
    f.push_back({"chk", 1, Tipo::Casilla, "fra_0", celda(0, 0, 1, 8)});
    f.push_back({"Lbl", 20, Tipo::Etiqueta, "fra_0", celda(1, 1)});
    f.push_back({"Lbl", 21, Tipo::Etiqueta, "fra_0", celda(1, 3, 1, 8)});
    for (int l = 22; l <= 25; ++l)
        f.push_back({"Lbl", l, Tipo::Etiqueta, "fra_0", celda(2, 2 * (l - 22) + 4)});
    for (int n = 1; n <= 3; ++n) {
        const int r = 2 * n + 1;
        f.push_back({"Lbl", 30 + n, Tipo::Etiqueta, "fra_0", celda(r, 0)});
        f.push_back({"txt", kCodigo[n - 1], Tipo::Caja, "fra_0", celda(r, 1, 1, 1, 800)});
        f.push_back({"txt", kDescripcion[n - 1], Tipo::Caja, "fra_0", celda(r, 3, 1, 8, 3600)});
        for (int k = 0; k < 4; ++k) {
            f.push_back({"lblCte", 56 + 4 * (n - 1) + k, Tipo::Etiqueta, "fra_0", celda(r + 1, 3 + 2 * k)});
            f.push_back(
                {"txt", kImportes[n - 1][k], Tipo::Caja, "fra_0", celda(r + 1, 4 + 2 * k, 1, 1, 1200)});
        }
    }
    // The list buttons after the boxes: Tab goes from box to box.
    for (int n = 1; n <= 3; ++n)
        f.push_back({"cmdL", n - 1, Tipo::Boton, "fra_0", celda(2 * n + 1, 2)});
    f.push_back({"chk", 0, Tipo::Casilla, nullptr, celda(2, 0)});
    return f;
}();

// Model 391: activity n in grid columns 1 + 3(n - 1) on (box number, box,
// list button), one line per field as on the activities page: the code, the
// description, then the amounts, the numbered ones beside their box numbers
// lblCte(81 + 6(n - 1) ..); Lbl(20) to Lbl(28) name the lines and Lbl(31) to
// Lbl(33) the activities.
const std::vector<FilaDiseno> kDiseno391 = [] {
    std::vector<FilaDiseno> f, botones;
    for (int l = 20; l <= 28; ++l)
        f.push_back({"Lbl", l, Tipo::Etiqueta, "fra_0", celda(l - 19, 0)});
    for (int n = 1; n <= 3; ++n) {
        const int c = 1 + 3 * (n - 1), b = 81 + 6 * (n - 1);
        f.push_back({"Lbl", 30 + n, Tipo::Etiqueta, "fra_0", celda(0, c, 1, 3)});
        f.push_back({"lblCte", b, Tipo::Etiqueta, "fra_0", celda(1, c)});
        f.push_back({"txt", 17 + n, Tipo::Caja, "fra_0", celda(1, c + 1, 1, 1, 1200)});
        botones.push_back({"cmdL", n - 1, Tipo::Boton, "fra_0", celda(1, c + 2)});
        // The description under the box number too: the page keeps within
        // the smallest screen however long its longest description.
        f.push_back({"txt", n - 1, Tipo::Caja, "fra_0", celda(2, c, 1, 3, 3600)});
        // Box number (0: none) and box of each amount, line by line.
        const int importes[][2] = {{b + 1, 2 + n}, {b + 2, 5 + n},  {b + 3, 8 + n}, {0, 11 + n},
                                   {0, 20 + n},    {b + 4, 23 + n}, {b + 5, 14 + n}};
        int fila = 3;
        for (const auto& [cte, caja] : importes) {
            if (cte > 0) f.push_back({"lblCte", cte, Tipo::Etiqueta, "fra_0", celda(fila, c)});
            f.push_back({"txt", caja, Tipo::Caja, "fra_0", celda(fila++, c + 1, 1, 1, 1200)});
        }
    }
    // The list buttons after the boxes: Tab goes from box to box.
    f.insert(f.end(), botones.begin(), botones.end());
    f.push_back({"chk", 0, Tipo::Casilla, "fra_0", celda(10, 0, 1, 10)});
    return f;
}();

MarcoPagina marco(const ConfiguracionAgricolas& c) {
    MarcoPagina m;
    m.cabecera = MarcoPagina::Cabecera::Simplificada;
    m.barra = c.barra;
    return m;
}

using Rol = DataScreen::Rol;
} // namespace

const ConfiguracionAgricolas ConfiguracionAgricolas::kModelo310{
    .pantalla = "F_ACT2",
    .politica = PoliticaEpigrafe::kAgricola310,
    .filas = std::span(kFilasAgricolas310),
    .diseno = kDiseno,
    .barra = {4, 2, 3, 0, 1},
    .botones =
        {{0, Rol::Aceptar}, {1, Rol::Cancelar}, {2, Rol::Anterior}, {3, Rol::Siguiente}, {4, Rol::Ayuda}},
    .intCasilla = 1,
    .bloqueados = {"IND_CUOTA_%1", "PORCEN_ACT_%1", "INGR_ACT_%1"},
    .pantallasRecalculadas = {"F_REGU4", "F_RESUL4"},
};

// Previous and Next stand in the same places as on model 310, under the
// other indexes.
const ConfiguracionAgricolas ConfiguracionAgricolas::kModelo391{
    .pantalla = "F_ACT4",
    .politica = PoliticaEpigrafe::kAgricola391,
    .filas = std::span(kFilasAgricolas391),
    .diseno = kDiseno391,
    .barra = {4, 3, 2, 0, 1},
    .botones =
        {{0, Rol::Aceptar}, {1, Rol::Cancelar}, {2, Rol::Siguiente}, {3, Rol::Anterior}, {4, Rol::Ayuda}},
    .intCasilla = 0,
    .bloqueados = {"IND_CUOTA_%1", "CUOTA_DEVENG_AG_%1", "CUOTA_AGF_REG_SIMPL_%1", "CAL_CTA_SOP_AG_%1",
                   "CUOTA_SOPORT_AG_%1"},
    .pantallasRecalculadas = {"F_REGU5", "F_REGU6", "F_RESUL5"},
};

F_ACT2::F_ACT2(QWidget* parent) : F_ACT2(ConfiguracionAgricolas::kModelo310, parent) {}

F_ACT2::F_ACT2(const ConfiguracionAgricolas& configuracion, QWidget* parent)
    : PaginaActividades(QLatin1String(configuracion.pantalla), configuracion.diseno, marco(configuracion),
                        configuracion.politica, configuracion.filas, parent),
      m_cfg(configuracion) {
    ajustes.botones = m_cfg.botones;
    ajustes.pantallasRecalculadas = m_cfg.pantallasRecalculadas;
    // The boxes stand a little closer than elsewhere: three activities
    // side by side, each as wide as the longest description, keep within
    // the smallest screen.
    if (auto* rejilla = qobject_cast<QGridLayout*>(control<QWidget>(QStringLiteral("fra"), 0)->layout()))
        rejilla->setHorizontalSpacing(3);
    for (int i = 0; i <= 2; ++i)
        connect(control<QPushButton>(QStringLiteral("cmdL"), i), &QPushButton::clicked, this,
                [this, i] { cmdL_Click(i); });
    connect(control<QCheckBox>(QStringLiteral("chk"), m_cfg.intCasilla), &QCheckBox::toggled, this,
            [this](bool marcada) { trappedVoid(QStringLiteral("chk_click"), [&] { chk_Click(marcada); }); });
}

// ---------------------------------------------------------------- load

void F_ACT2::loadPage() {
    const QString M = m_cfg.politica.strObjeto;
    AnchoDescripciones();
    for (int n = 1; n <= 3; ++n) {
        Bloquear(D, QStringLiteral("ACTIVIDAD_%1").arg(n));
        for (const QString& c : m_cfg.bloqueados)
            Bloquear(M, c.arg(n));
    }
}

void F_ACT2::afterLoadPage() {
    const QString M = m_cfg.politica.strObjeto;
    const QString principal = valor(QStringLiteral("DECLARANTE"), QStringLiteral("ACT_EPI"));
    const QString noActividad = valor(M, QStringLiteral("NO_ACT_PPAL"));
    const QString codigo1 = valor(M, QStringLiteral("EPI_ACT_1"));
    const int caja1 = m_cfg.filas.front().cajaCodigo;
    // A return whose main activity was not carried out opens without it in row 1.
    if (!principal.isEmpty() && txt(caja1)->Text() == principal && noActividad == QLatin1String("S"))
        escribirCodigo(caja1, QString());
    if (!varGlobal().objGestorIVA->booMostrarNoActividadPrincipal(*colDatos, true, false, codigo1,
                                                                  Value(noActividad)))
        control<QCheckBox>(QStringLiteral("chk"), m_cfg.intCasilla)->setVisible(false);
}

void F_ACT2::reopenPage() {
    PaginaActividades::reopenPage();
    // Shown as on a new page: the load hides it where the return has no use for it.
    control<QCheckBox>(QStringLiteral("chk"), m_cfg.intCasilla)->setVisible(true);
}

// ---------------------------------------------------------------- buttons

void F_ACT2::cmdL_Click(int index) {
    trappedVoid(m_cfg.politica.titulos.lista, [&] {
        if (index >= 0 && index <= 2) filas().alElegir(index + 1);
    });
}

void F_ACT2::chk_Click(bool marcada) {
    // Clicks that the load's memory-to-screen step raises are not the user's.
    if (DataScreen::booCargando()) return;
    const QString principal = valor(QStringLiteral("DECLARANTE"), QStringLiteral("ACT_EPI"));
    ctlTextBox* caja = txt(m_cfg.filas.front().cajaCodigo);
    const bool vaciar = marcada && caja->Text() == principal;
    const bool llenar = !marcada && caja->Text().isEmpty();
    if (principal.isEmpty() || (!vaciar && !llenar)) return;
    escribirCodigo(m_cfg.filas.front().cajaCodigo, vaciar ? QString() : principal);
}
