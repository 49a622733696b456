#include "F_RESUL1.h"

#include "core/ErrorTrap.h"
#include "core/Text.h"
#include "library/ctlTextBox.h"

#include <QCheckBox>
#include <QLabel>

namespace {
using Diseno::celda;
using Diseno::LineaCasilla;
using Diseno::Tipo;

const QString kObjeto = QStringLiteral("DEC_390");

// The type with its list button and legend; the result (56), the
// no-activity box (57) and the amounts (58 to 60); the complementary tick
// and its boxes (61 to 63); surcharge, interest and the total debt (64 to 66).
const std::vector<Diseno::FilaDiseno> kDiseno = [] {
    std::vector<Diseno::FilaDiseno> f = {
        {"Lbl", 0, Tipo::Etiqueta, "fra_0", celda(0, 0)},
        {"txt", 0, Tipo::Caja, "fra_0", celda(0, 1)},
        {"Cmd", 4, Tipo::Boton, "fra_0", celda(0, 2)},
        {"Lbl", 16, Tipo::Etiqueta, "fra_0", celda(1, 0, 1, 3)},
    };
    const LineaCasilla resultado[] = {{2, 11, 1, 1}},
                       importes[] = {{4, 12, 3, 2}, {5, 13, 4, 3}, {6, 14, 5, 4}},
                       complementaria[] = {{8, 17, 6, 8}, {9, 18, 7, 9}, {10, 19, 8, 10}},
                       deuda[] = {{11, 20, 9, 6}, {12, 21, 10, 5}, {13, 22, 11, 7}};
    auto anadir = [&f](std::span<const LineaCasilla> l) {
        for (const auto& r : Diseno::lineas(l, "fra_0"))
            f.push_back(r);
    };
    anadir(resultado);
    f.insert(f.end(), {{"Lbl", 15, Tipo::Etiqueta, "fra_0", celda(3, 0)},
                       {"lblCte", 2, Tipo::Etiqueta, "fra_0", celda(3, 1)}});
    anadir(importes);
    f.push_back({"chkAuto", 0, Tipo::Casilla, "fra_0", celda(7, 0, 1, 3)});
    anadir(complementaria);
    anadir(deuda);
    return f;
}();

using H = EstadosPagina::Hacer;
using D = EstadosPagina::Destino;
D campo(const char* nombre) {
    return EstadosPagina::campo(kObjeto, QLatin1String(nombre));
}
const D kBoton = EstadosPagina::control(QStringLiteral("Cmd"), 4);
const D kLeyenda = EstadosPagina::control(QStringLiteral("Lbl"), 16);
const D kCasilla = EstadosPagina::control(QStringLiteral("chkAuto"), 0);

auto tipoEs(std::initializer_list<const char*> tipos) {
    QStringList t;
    for (const char* c : tipos)
        t << QLatin1String(c);
    return [t](const EstadosPagina& e) { return t.contains(e.texto(kObjeto, QStringLiteral("TIPO_RES"))); };
}
bool marcada(const EstadosPagina& e) {
    return e.marcada(QStringLiteral("chkAuto"), 0);
}

// The page's controls by the type of the result; a type outside the list
// changes nothing.
std::vector<EstadosPagina::Estado> estados() {
    const auto cd = tipoEs({"C", "D"}), d = tipoEs({"D"}), i = tipoEs({"I"});
    return {
        {cd,
         {{H::Mostrar, kBoton},
          {H::Mostrar, campo("TIPO_RES")},
          {H::Mostrar, kLeyenda},
          {H::BloquearAjustar, campo("INTDEM")},
          {H::BloquearAjustar, campo("RECARGO")},
          {H::BloquearAjustar, campo("AC_ING_ANT")},
          {H::Habilitar, kCasilla}}},
        // What was refunded before is typed on a complementary refund only.
        {[d](const EstadosPagina& e) { return d(e) && marcada(e); }, {{H::Desbloquear, campo("AC_DEV_ANT")}}},
        {[cd, d](const EstadosPagina& e) { return cd(e) && !(d(e) && marcada(e)); },
         {{H::BloquearAjustar, campo("AC_DEV_ANT")}}},
        {i,
         {{H::Ocultar, kBoton},
          {H::Ocultar, campo("TIPO_RES")},
          {H::Ocultar, kLeyenda},
          {H::Desbloquear, campo("INTDEM")},
          {H::Desbloquear, campo("RECARGO")},
          {H::Habilitar, kCasilla}}},
        {[i](const EstadosPagina& e) { return i(e) && marcada(e); },
         {{H::Desbloquear, campo("AC_ING_ANT")}, {H::Desbloquear, campo("AC_DEV_ANT")}}},
        // Surcharge and interest count only for "I": both are locked, so
        // that nothing is typed here that the return would not count.
        {tipoEs({"S"}),
         {{H::Ocultar, kBoton},
          {H::Ocultar, campo("TIPO_RES")},
          {H::Ocultar, kLeyenda},
          {H::Bloquear, campo("INTDEM")},
          {H::Bloquear, campo("RECARGO")},
          {H::Desmarcar, kCasilla},
          {H::Deshabilitar, kCasilla}}},
        {tipoEs({""}), {{H::Mostrar, kBoton}, {H::Desmarcar, kCasilla}, {H::Deshabilitar, kCasilla}}},
    };
}
} // namespace

F_RESUL1::F_RESUL1(QWidget* parent)
    : PaginaDeclaracion(QStringLiteral("F_RESUL1"), kDiseno, {.barra = {0, 1, 2, 3, 5}}, parent),
      m_estados(*this, estados()),
      m_lista(*this,
              {4, QStringLiteral("TIPO_RES"), QStringLiteral("Selección del resultado de la declaración"),
               QStringLiteral("Aitorpenaren emaitza hautatu"), 0, kObjeto, QStringLiteral("TIPO_RES")}) {
    ajustes.strMarcadorAyuda = QStringLiteral("RESULTADO");
    ajustes.botones = {
        {0, Rol::Aceptar}, {1, Rol::Cancelar}, {2, Rol::Anterior}, {3, Rol::Siguiente}, {5, Rol::Ayuda}};
    ajustes.booPreguntarAviso = true;
    ajustes.booRecalcularAlCargar = true;
    ajustes.bloqueados = {{kObjeto, QStringLiteral("RES")},
                          {kObjeto, QStringLiteral("TIPO_RES")},
                          {kObjeto, QStringLiteral("TOT_DT")},
                          {kObjeto, QStringLiteral("RECARGO")},
                          {kObjeto, QStringLiteral("A_ING")},
                          {kObjeto, QStringLiteral("A_COMP")},
                          {kObjeto, QStringLiteral("A_DEV")},
                          {kObjeto, QStringLiteral("AC_ING_ANT"), true},
                          {kObjeto, QStringLiteral("AC_DEV_ANT"), true},
                          {kObjeto, QStringLiteral("AC_RES_ING"), true}};
    pagina.strNombreObjeto = kObjeto;
    pagina.estados = &m_estados;
    connect(chkAuto(), &QCheckBox::toggled, this,
            [this](bool m) { trappedVoid(QStringLiteral("chkAuto_click"), [&] { chkAuto_click(m); }); });
}

QCheckBox* F_RESUL1::chkAuto() const {
    return control<QCheckBox>(QStringLiteral("chkAuto"), 0);
}

void F_RESUL1::loadPage() {
    strTituloTipoRes = control<QLabel>(QStringLiteral("Lbl"), 0)->text();
}

void F_RESUL1::afterMemPan() {
    // The title shows beside the list button only while the user can choose.
    const QString tipo = m_estados.texto(kObjeto, QStringLiteral("TIPO_RES"));
    auto* titulo = control<QLabel>(QStringLiteral("Lbl"), 0);
    if (tipo == QLatin1String("C") || tipo == QLatin1String("D"))
        titulo->setText(strTituloTipoRes);
    else if (tipo == QLatin1String("I") || tipo == QLatin1String("S"))
        titulo->setText(QString());
}

void F_RESUL1::chkAuto_click(bool marcada) {
    const Currency ingresar = m_estados.importe(kObjeto, QStringLiteral("A_ING")),
                   devolver = m_estados.importe(kObjeto, QStringLiteral("A_DEV"));
    auto vaciar = [this](const char* c, bool bloquear) {
        if (ctlTextBox* t = caja(kObjeto, QLatin1String(c))) t->Text(QString());
        if (bloquear) Bloquear(kObjeto, QLatin1String(c));
    };
    if (marcada && !ingresar.isZero()) {
        Desbloquear(kObjeto, QStringLiteral("AC_ING_ANT"));
    } else {
        vaciar("AC_ING_ANT", true);
        vaciar("AC_RES_ING", false);
    }
    if (marcada && (!ingresar.isZero() || !devolver.isZero()))
        Desbloquear(kObjeto, QStringLiteral("AC_DEV_ANT"));
    else
        vaciar("AC_DEV_ANT", true);
}
