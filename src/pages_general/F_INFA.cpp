#include "F_INFA.h"

#include "core/ErrorTrap.h"
#include "core/Prompts.h"
#include "forms/QARNO_MAIN.h"
#include "forms/ServiciosPaginas.h"
#include "library/ctlTextBox.h"

#include <QCheckBox>
#include <QPushButton>

namespace {
using Diseno::celda;
using Diseno::FilaDiseno;
using Diseno::Tipo;

const QString kObjeto = QStringLiteral("DEC_390");

// A row of a group: its rate label lblTipo(tipo) ("4%", "7%", "16%" or
// "----") between the base txt(base) and the quota txt(base + 1), each
// after its box number lblCte of the same index.
struct FilaTipo {
    int base, tipo;
};
// Purchases of current goods, expenses and investment goods: the caption
// Lbl(lbl) on a line of its own at grid row fila, its rows below it in the
// half of the page that starts at column columna, and its total quota
// txt(total) under the quotas with its caption Lbl(lblTotal).
struct Grupo {
    int lbl, fila, columna;
    std::vector<FilaTipo> filas;
    int lblTotal, total;
};
// Two halves side by side, five grid columns each (box number, base, rate,
// box number, quota) with an empty column between them; every caption
// stands on a line of its own or before a quota, so that the page keeps
// within the smallest screen's width: purchases and investment goods on
// the left, expenses, the totals and the pro-rata marks on the right.
constexpr int kDerecha = 6;
const Grupo kGrupos[] = {
    {15, 2, 0, {{3, 0}, {5, 1}, {7, 2}, {9, 3}, {11, 4}}, 16, 13},
    {17, 3, kDerecha, {{14, 5}, {16, 6}, {18, 7}, {20, 8}}, 18, 22},
    {19, 9, 0, {{23, 9}, {25, 10}, {27, 11}, {29, 12}}, 20, 31},
};

// The rows in box order, which is the order of the focus.
const std::vector<FilaDiseno> kDiseno = [] {
    std::vector<FilaDiseno> f;
    // The column heads of each half: base, rate, quota.
    for (const auto& [lbl, columna] :
         {std::pair{10, 1}, {11, 2}, {12, 4}, {23, kDerecha + 1}, {24, kDerecha + 2}, {25, kDerecha + 4}})
        f.push_back({"Lbl", lbl, Tipo::Etiqueta, "fra_0", celda(0, columna)});
    auto caption = [&](int lbl, int fila, int columna, int columnas = 1) {
        f.push_back({"Lbl", lbl, Tipo::Etiqueta, "fra_0", celda(fila, columna, 1, columnas)});
    };
    auto casilla = [&](int fila, int columna, int txt) {
        f.push_back({"lblCte", txt, Tipo::Etiqueta, "fra_0", celda(fila, columna)});
        f.push_back({"txt", txt, Tipo::Caja, "fra_0", celdaImporte(fila, columna + 1)});
    };
    // Stocks at the start and at the end of the year, and the no-stock box.
    caption(13, 1, 0, 3);
    casilla(1, 3, 1);
    caption(14, 1, kDerecha, 3);
    casilla(1, kDerecha + 3, 2);
    f.push_back({"chk", 1, Tipo::Casilla, "fra_0", celda(2, kDerecha, 1, 5)});
    for (const Grupo& g : kGrupos) {
        caption(g.lbl, g.fila, g.columna, 5);
        int fila = g.fila + 1;
        for (const FilaTipo& t : g.filas) {
            casilla(fila, g.columna, t.base);
            f.push_back({"lblTipo", t.tipo, Tipo::Etiqueta, "fra_0", celda(fila, g.columna + 2)});
            casilla(fila, g.columna + 3, t.base + 1);
            ++fila;
        }
        caption(g.lblTotal, fila, g.columna, 3);
        casilla(fila, g.columna + 3, g.total);
    }
    // Total bases and quotas; the deductible quota before the pro-rata rule.
    caption(21, 9, kDerecha, 5);
    casilla(10, kDerecha, 32);
    casilla(10, kDerecha + 3, 33);
    caption(22, 11, kDerecha, 3);
    casilla(11, kDerecha + 3, 0);
    // The pro-rata marks, boxes 101 and 102, and the lines button.
    f.insert(f.end(), {{"lblCte", 34, Tipo::Etiqueta, "fra_0", celda(12, kDerecha)},
                       {"chk", 2, Tipo::Casilla, "fra_0", celda(12, kDerecha + 1, 1, 4)},
                       {"lblCte", 35, Tipo::Etiqueta, "fra_0", celda(13, kDerecha)},
                       {"chk", 3, Tipo::Casilla, "fra_0", celda(13, kDerecha + 1, 1, 4)},
                       {"Cmd", 5, Tipo::Boton, "fra_0", celda(14, kDerecha + 1, 1, 4)},
                       {"chk", 0, Tipo::Casilla, nullptr, celda(3, 0)}});
    return f;
}();

// The nine quotas at a rate, locked and unlocked together in this order.
const QStringList kCuotas = {"IA_BC_CT4",  "IA_BC_CT7", "IA_BC_CT16", "IA_GS_CT4", "IA_GS_CT7",
                             "IA_GS_CT16", "IA_BI_CT4", "IA_BI_CT7",  "IA_BI_CT16"};
const QStringList kExistencias = {"IA_EXIS_INI", "IA_EXIS_FIN"};
const QString kPrevia = QStringLiteral("IMP_ANT_PR");

// Warning codes of the validation and the pro-rata mark each ticks or unticks.
struct RespuestaAviso {
    int codigo;
    int casilla;
    bool marcar;
};
const RespuestaAviso kRespuestas[] = {{95, 2, true}, {97, 3, true}, {96, 2, false}, {98, 3, false}};
} // namespace

F_INFA::F_INFA(QWidget* parent)
    : PaginaDeclaracion(QStringLiteral("F_INFA"), kDiseno, {}, parent),
      m_cuotas(*this, {kObjeto,
                       QStringLiteral("INFA_MANUAL"),
                       kCuotas,
                       {QStringLiteral("IA_BC_BI7"), QStringLiteral("IA_BC_BI4")}}) {
    ajustes.strMarcadorAyuda = QStringLiteral("PAN_INFA");
    ajustes.booPreguntarAviso = true;
    ajustes.booRecalcularAlCargar = true;
    ajustes.intCajaRecalculo = 3;
    ajustes.botones = {
        {0, Rol::Aceptar}, {1, Rol::Cancelar}, {2, Rol::Anterior}, {3, Rol::Siguiente}, {4, Rol::Ayuda}};
    ajustes.bloqueados = {{kObjeto, QStringLiteral("IA_BI_TOT")}, {kObjeto, QStringLiteral("IA_TOT_BI")},
                          {kObjeto, QStringLiteral("IA_TOT_CT")}, {kObjeto, QStringLiteral("IA_BC_TOT")},
                          {kObjeto, QStringLiteral("IA_GS_TOT")}, {kObjeto, kPrevia}};
    pagina.strNombreObjeto = kObjeto;
    control<QPushButton>(QStringLiteral("Cmd"), 5)->setEnabled(false);
    for (int i = 0; i < 4; ++i)
        connect(chk(i), &QCheckBox::toggled, this, [this, i](bool marcada) {
            trappedVoid(QStringLiteral("chk_click"), [&] { chk_click(i, marcada); });
        });
    connect(control<QPushButton>(QStringLiteral("Cmd"), 5), &QPushButton::clicked, this,
            [this] { trappedVoid(strTitulo(ajustes.strTituloBotones), [&] { Cmd5_Click(); }); });
}

QCheckBox* F_INFA::chk(int index) const {
    return control<QCheckBox>(QStringLiteral("chk"), index);
}

void F_INFA::loadPage() {
    // The quotas by the manual mark; the totals and box 100 are the frame's locks.
    m_cuotas.BloquearAlCargar();
}

void F_INFA::chk_click(int index, bool marcada) {
    switch (index) {
    case 0:
        m_cuotas.Marcar(marcada);
        return;
    case 1:
        Existencias(marcada);
        return;
    case 2:
    case 3:
        Prorrata(index, marcada);
        return;
    default:
        return;
    }
}

void F_INFA::Existencias(bool marcada) {
    for (const QString& campo : kExistencias) {
        if (!marcada) {
            Desbloquear(kObjeto, campo);
            continue;
        }
        if (ctlTextBox* c = caja(kObjeto, campo)) c->Text(QStringLiteral("0,00"));
        Bloquear(kObjeto, campo);
    }
}

void F_INFA::Prorrata(int index, bool marcada) {
    auto* boton = control<QPushButton>(QStringLiteral("Cmd"), 5);
    if (chk(2)->isChecked() || chk(3)->isChecked()) {
        boton->setEnabled(true);
        Desbloquear(kObjeto, kPrevia);
        // A mark ticked again: the lines the user agreed to drop stay after all.
        if (marcada) m_booVaciarProrratas = false;
        return;
    }
    if (!booExistenProrratas()) {
        boton->setEnabled(false);
        return;
    }
    const QString texto = QARNO_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 65, strIdioma);
    if (msgBox(texto, Msg::Question | Msg::YesNo | Msg::DefaultButton2, windowTitle()) == Msg::Yes) {
        boton->setEnabled(false);
        if (ctlTextBox* c = caja(kObjeto, kPrevia)) c->Text(QString());
        Bloquear(kObjeto, kPrevia);
        // The lines go when the page is stored; a cancelled page keeps them.
        m_booVaciarProrratas = true;
    } else {
        chk(index)->setChecked(true);
    }
}

bool F_INFA::booExistenProrratas() {
    if (m_booVaciarProrratas || !objDeclaracion) return false;
    return objDeclaracion->booExistenProrratas();
}

void F_INFA::Cmd5_Click() {
    // The list stores its lines as they are kept; the next validation reads them.
    serviciosPaginas().abrirProrratas(this, objDeclaracion, strIdioma);
}

const Collection* F_INFA::validationExtra() {
    // Never no collection: an empty one is a return without lines.
    m_lineas = std::make_shared<Collection>();
    if (m_booVaciarProrratas || !objDeclaracion) return m_lineas.get();
    for (const DataObjectPtr& linea : objDeclaracion->filasProrrata())
        m_lineas->add(Value(linea));
    return m_lineas.get();
}

DataScreen::TrasAviso F_INFA::answerWarning(int lngCodigo) {
    for (const RespuestaAviso& r : kRespuestas)
        if (r.codigo == lngCodigo) {
            chk(r.casilla)->setChecked(r.marcar);
            return TrasAviso::Repetir;
        }
    // Any other warning, answered Yes, is stored as it stands.
    return TrasAviso::Guardar;
}

bool F_INFA::guardarRegistro(const DataSetPtr& datos) {
    // The lines the user agreed to drop go with the return stored with both
    // marks unticked, in the same unit of work: never the one without the other.
    if (!m_booVaciarProrratas || chk(2)->isChecked() || chk(3)->isChecked())
        return PaginaDeclaracion::guardarRegistro(datos);
    if (!objDeclaracion->booGuardarSinProrratas(datos, booALTA, strIdioma)) return false;
    m_booVaciarProrratas = false;
    return true;
}
