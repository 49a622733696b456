// The pages the editor keeps for a later visit: shown again on
// another working copy, a kept page shows exactly what a page built anew
// on that copy shows (every box's text, lock and tool tip, every control's
// visibility, state and text, the focus and the scroll), whatever the
// earlier visit showed, typed or left; and it closes with its own flags.
#include "EntornoPaginas.h"

#include "library/ctlTextBox.h"
#include "pages_general/F_LIBFAC.h"
#include "pages_simplified/F_ACT1.h"
#include "pages_simplified/F_ACT2.h"
#include "pages_simplified/RegistroPaginasSimplificadas.h"
#include "support/FakePrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using Rol = DataScreen::Rol;

struct CasoPagina {
    const char* nombre;
    const char* modelo;
    const char* periodo;
    std::function<PaginaDeclaracion*()> crear;
    // The stored fields of a return with a first activity.
    std::vector<std::tuple<const char*, const char*, const char*>> actividad;
    const char* cajaCodigo; // the first activity's code box, typed on the first visit
    const char* codigo;
    // The object of the page's boxes, added to the return (none: the model's).
    const char* objeto = nullptr;
    // More of the first visit, after the typing.
    std::function<void(PaginaDeclaracion&)> ademas = nullptr;
};
void PrintTo(const CasoPagina& c, std::ostream* os) {
    *os << c.nombre << " (" << c.modelo << " " << c.periodo << ")";
}

const std::vector<std::tuple<const char*, const char*, const char*>> kFacturas = {
    {"FACTURAS", "EMI_SERIE_01", "A"},  {"FACTURAS", "EMI_INICIO_01", "1"},
    {"FACTURAS", "EMI_FIN_01", "40"},   {"FACTURAS", "REC_SERIE_12", "RESTOFAC"},
    {"FACTURAS", "REC_INICIO_12", "1"}, {"FACTURAS", "REC_FIN_12", "7"}};

const CasoPagina kCasos[] = {
    {"F_ACT1",
     "310",
     "1",
     [] { return new F_ACT1(); },
     {{"DEC_310", "EPI_COD_1", "64110"},
      {"DEC_310", "EPI_SEC_1", "1"},
      {"DEC_310", "EPIGRAFE_1", "164110"},
      {"DEC_310", "MODULO_1_1", "2"}},
     "EPI_COD_1",
     "64110"},
    {"F_ACT3",
     "391",
     "0",
     [] { return new F_ACT3(); },
     {{"DEC_391", "EPI_COD_1", "67320"},
      {"DEC_391", "EPI_SEC_1", "1"},
      {"DEC_391", "EPIGRAFE_1", "167320"},
      {"DEC_391", "MODULO_1_1", "3"}},
     "EPI_COD_1",
     "67320"},
    {"F_ACT2",
     "310",
     "1",
     [] { return new F_ACT2(); },
     {{"DEC_310", "EPI_ACT_1", "911002"}, {"DEC_310", "ACT_EXT_1", "2"}},
     "EPI_ACT_1",
     "01100"},
    // The main activity not carried out: the load empties activity 1 and shows the tick.
    {"F_ACT4",
     "391",
     "0",
     [] { return new F_ACT4(); },
     {{"DECLARANTE", "ACT_EPI", "01100"},
      {"DEC_391", "NO_ACT_PPAL", "S"},
      {"DEC_391", "EPI_ACT_1", "01100"},
      {"DEC_391", "VOL_INGR_AG_1", "1000"}},
     "EPI_ACT_1",
     "01100"},
    // A stored RESTOFAC row locks its first number; the first visit types
    // another one, which locks that one too.
    {"F_LIBFAC", "391", "0", [] { return new F_LIBFAC(); }, kFacturas, "EMI_SERIE_12", "RESTOFAC",
     "FACTURAS"},
    // The same, then "no invoices" ticked: both tables emptied and disabled.
    {"F_LIBFAC_SinFacturas", "391", "0", [] { return new F_LIBFAC(); }, kFacturas, "EMI_SERIE_12", "RESTOFAC",
     "FACTURAS", [](PaginaDeclaracion& p) { static_cast<F_LIBFAC&>(p).chk()->click(); }},
};

class PaginaReabierta : public ::testing::TestWithParam<CasoPagina> {
protected:
    void SetUp() override {
        RegistrarPaginasSimplificadas();
        registro->modelo = QLatin1String(GetParam().modelo);
    }

    // A return of 2007 of the model, with or without the first activity.
    DataSetPtr declaracion(bool conActividad) {
        const CasoPagina& c = GetParam();
        const QString objeto = QStringLiteral("DEC_") + QLatin1String(c.modelo);
        DataSetPtr d = e.datosNuevos();
        d->addObject(e.globales->objGestorObjetos->objNuevoObjeto(objeto), objeto);
        if (c.objeto)
            d->addObject(e.globales->objGestorObjetos->objNuevoObjeto(QLatin1String(c.objeto)),
                         QLatin1String(c.objeto));
        poner(*d, "DECLARACION", "EJERCICIO", "2007");
        poner(*d, "DECLARACION", "PERIODO", c.periodo);
        if (conActividad)
            for (const auto& [o, campo, valor] : c.actividad)
                poner(*d, o, campo, valor);
        return d;
    }
    void poner(DataSet& d, const char* o, const char* campo, const char* valor) {
        e.globales->objGestorObjetos->AsignarValor(QLatin1String(o), QLatin1String(campo),
                                                   Value(QString::fromUtf8(valor)),
                                                   *d.object(QLatin1String(o)));
    }

    // The page shown on a copy of the return, as the editor hands it over.
    void mostrar(PaginaDeclaracion& p, const DataSetPtr& datos) {
        p.objDeclaracion = registro;
        p.colDatos = datos->copy();
        p.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
        QTest::qWait(20);
    }

    // What the page shows: every named control, in name order.
    static QStringList foto(PaginaDeclaracion& p) {
        QStringList lineas;
        for (QWidget* w : p.findChildren<QWidget*>()) {
            const QString nombre = w->objectName();
            if (nombre.isEmpty() || nombre.startsWith(QLatin1String("qt_"))) continue;
            QString l = nombre + QLatin1Char(' ') + QLatin1String(w->metaObject()->className()) +
                        (w->isVisibleTo(&p) ? QStringLiteral(" visible") : QStringLiteral(" oculto")) +
                        (w->isEnabled() ? QStringLiteral(" activo") : QStringLiteral(" inactivo"));
            if (auto* c = qobject_cast<ctlTextBox*>(w))
                l += QStringLiteral(" [%1] %2 %3 %4")
                         .arg(c->Text(),
                              c->booBloqueado() ? QStringLiteral("bloqueada") : QStringLiteral("libre"),
                              c->txt()->toolTip(), QString::number(c->maximumWidth()));
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                l += QStringLiteral(" [%1] %2")
                         .arg(b->text(),
                              b->isChecked() ? QStringLiteral("marcada") : QStringLiteral("sin marcar"));
            else if (auto* e = qobject_cast<QLabel*>(w))
                l += QStringLiteral(" [%1]").arg(e->text());
            lineas << l;
        }
        if (QWidget* f = QApplication::focusWidget())
            lineas << QStringLiteral("foco ") +
                          (f->parentWidget() ? f->parentWidget()->objectName() : QString()) +
                          QLatin1Char('/') + f->objectName();
        if (auto* area = p.findChild<QScrollArea*>())
            lineas << QStringLiteral("desplazada %1 %2")
                          .arg(area->horizontalScrollBar()->value())
                          .arg(area->verticalScrollBar()->value());
        lineas << (p.booCambios() ? QStringLiteral("con cambios") : QStringLiteral("sin cambios"));
        lineas.sort();
        return lineas;
    }

    // The lines that differ: "-" shown by the kept page only, "+" by the new one only.
    static std::string diferencias(const QStringList& guardada, const QStringList& nueva) {
        QString r;
        for (const QString& l : guardada)
            if (!nueva.contains(l)) r += QStringLiteral("- ") + l + QLatin1Char('\n');
        for (const QString& l : nueva)
            if (!guardada.contains(l)) r += QStringLiteral("+ ") + l + QLatin1Char('\n');
        return r.toStdString();
    }

    // A page built anew on the return, what it shows, then closed.
    QStringList fotoNueva(const DataSetPtr& datos) {
        std::unique_ptr<PaginaDeclaracion> nueva(GetParam().crear());
        mostrar(*nueva, datos);
        const QStringList f = foto(*nueva);
        nueva->Cmd_Click(nueva->intBoton(Rol::Cancelar));
        return f;
    }

    ctlTextBox* caja(PaginaDeclaracion& p, const char* campo) {
        QWidget* w = nullptr;
        e.pantallas->booObtenerControl(&p, p.strNombrePantalla(),
                                       GetParam().objeto
                                           ? QLatin1String(GetParam().objeto)
                                           : QStringLiteral("DEC_") + QLatin1String(GetParam().modelo),
                                       QLatin1String(campo), w);
        return qobject_cast<ctlTextBox*>(w);
    }

    FakePrompts prompts;
    EntornoPaginas e;
    std::shared_ptr<RegistroPrueba> registro = std::make_shared<RegistroPrueba>();
};

// A kept page shown on the return's next working copy shows what a page
// built anew shows: after a visit on a return with an activity (and a code
// typed and left unstored), on one without; then on one with it again.
TEST_P(PaginaReabierta, MuestraLoMismoQueUnaPaginaNueva) {
    prompts.allowUnexpected(true);
    const DataSetPtr con = declaracion(true), sin = declaracion(false);
    std::unique_ptr<PaginaDeclaracion> p(GetParam().crear());
    ASSERT_TRUE(p->booReutilizable());

    mostrar(*p, con);
    ctlTextBox* codigo = caja(*p, GetParam().cajaCodigo);
    ASSERT_NE(codigo, nullptr);
    // Typed and then cancelled: nothing of it is stored.
    Manos::escribir(codigo, QString());
    Manos::tab();
    Manos::escribir(codigo, QLatin1String(GetParam().codigo));
    QTest::qWait(10);
    if (GetParam().ademas) GetParam().ademas(*p);
    p->Cmd_Click(p->intBoton(Rol::Cancelar));
    ASSERT_FALSE(p->isVisible());
    EXPECT_FALSE(p->booAceptar);

    for (const DataSetPtr& datos : {sin, con}) {
        const QStringList esperada = fotoNueva(datos);
        p->SoltarVentana();
        p->Reabrir();
        mostrar(*p, datos);
        EXPECT_EQ(diferencias(foto(*p), esperada), std::string());
        p->Cmd_Click(p->intBoton(Rol::Cancelar));
    }
}

// The flags and the stored set of a visit are its own: a visit closed with
// Siguiente (Anterior on the last page of a chain), then one cancelled,
// which hands back nothing stored.
TEST_P(PaginaReabierta, CadaVisitaCierraConSusPropiasMarcas) {
    prompts.allowUnexpected(true);
    std::unique_ptr<PaginaDeclaracion> p(GetParam().crear());
    mostrar(*p, declaracion(true));
    const Rol rol = p->intBoton(Rol::Siguiente) >= 0 ? Rol::Siguiente : Rol::Anterior;
    const int boton = p->intBoton(rol);
    ASSERT_GE(boton, 0);
    p->Cmd_Click(boton);
    ASSERT_TRUE(p->booAceptar);
    EXPECT_EQ(p->booSiguiente, rol == Rol::Siguiente);
    EXPECT_EQ(p->booAnterior, rol == Rol::Anterior);
    EXPECT_EQ(p->rolCierre(), rol);
    EXPECT_FALSE(p->isVisible());

    p->SoltarVentana();
    p->Reabrir();
    EXPECT_FALSE(p->booAceptar || p->booSiguiente || p->booAnterior);
    EXPECT_EQ(p->rolCierre(), Rol::Ninguno);
    EXPECT_EQ(p->colDatosGuardados->count(), 0);
    mostrar(*p, declaracion(true));
    p->Cmd_Click(p->intBoton(Rol::Cancelar));
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(p->booAceptar || p->booSiguiente || p->booAnterior);
}

INSTANTIATE_TEST_SUITE_P(Paginas, PaginaReabierta, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
