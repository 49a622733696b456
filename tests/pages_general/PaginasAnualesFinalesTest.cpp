// The last pages of the annual return with real widgets: special operations
// (the total computed at load and on leaving a box, never typed, no warning
// question) and the invoice series (the RESTOFAC row, the "no invoices" box,
// nothing computed or moved to memory before an accept, the checks of the
// tax component at accept, the main activity shown on model 391 only).
#include "EntornoPaginas.h"

#include "components/GrupoControles.h"
#include "core/StandardTexts.h"
#include "core/Text.h"
#include "library/ctlTextBox.h"
#include "pages_general/F_LIBFAC.h"
#include "pages_general/F_OPERESP.h"
#include "support/FakePrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString A = QStringLiteral("DEC_390");
const QString F = QStringLiteral("FACTURAS");

// An annual return (or a 391) with its invoice books and the declarant's main activity.
struct Anual {
    FakePrompts prompts;
    EntornoPaginas e;
    DeclaracionEnPaginas d;

    explicit Anual(const char* modelo = "390") : d(e, QLatin1String(modelo)) {
        for (const char* o : {"DEC_390", "FACTURAS"})
            d.datos->addObject(e.globales->objGestorObjetos->objNuevoObjeto(QLatin1String(o)));
        d.poner(QStringLiteral("DECLARACION"), "MODELO", modelo);
        d.poner(QStringLiteral("DECLARANTE"), "ACT_EPI", "164110");
        d.poner(QStringLiteral("DECLARANTE"), "ACT_DES", "COMERCIO AL POR MENOR");
    }
    void poner(const QString& objeto, const char* campo, const char* valor) { d.poner(objeto, campo, valor); }
    QString valor(const QString& objeto, const char* campo) const { return d.valor(objeto, campo); }
    template <class Pagina> std::unique_ptr<Pagina> abrir(const QString& idioma = QStringLiteral("C")) {
        return d.abrir<Pagina>(idioma);
    }
};

QPushButton* boton(QWidget* p, int i) {
    return GrupoControles::control<QPushButton>(p, QStringLiteral("Cmd"), i);
}

// A click on the tick box's indicator, where the user clicks it.
void marcar(QCheckBox* c) {
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
}

void teclear(ctlTextBox* c, const char* texto) {
    Manos::escribir(c, QString::fromUtf8(texto));
    Manos::tab();
}

// ---- Special operations

TEST(PaginaOperacionesEspeciales, ElTotalSeCalculaAlCargarYAlSalirYNuncaSeTeclea) {
    Anual t;
    // Stored without its total: the load recalculates it once.
    t.poner(A, "OE_ENT_INT", "10");
    t.poner(A, "OE_ISP", "5.5");
    t.poner(A, "OE_REAGP", "99"); // box 112 is not part of the total
    auto p = t.abrir<F_OPERESP>();
    EXPECT_EQ(t.e.llamadas.lista,
              QStringList({"MEM_PAN F_OPERESP", "PAN_MEM F_OPERESP", "CALC F_OPERESP", "MEM_PAN F_OPERESP"}));
    EXPECT_EQ(p->txt(8)->Text(), QStringLiteral("15,50"));
    for (int i = 0; i <= 14; ++i)
        EXPECT_EQ(p->txt(i)->booBloqueado(), i == 8) << i;

    // Box 110 (txt(0)) follows box 109 and the total is passed over.
    p->txt(7)->Enfocar();
    Manos::tab();
    EXPECT_TRUE(Manos::foco(p->txt(0)));
    teclear(p->txt(0), "4,5");
    EXPECT_TRUE(Manos::foco(p->txt(9)));
    EXPECT_EQ(p->txt(8)->Text(), QStringLiteral("14,50"));
    teclear(p->txt(3), "1000");
    EXPECT_EQ(p->txt(8)->Text(), QStringLiteral("1.014,50"));
    Manos::escribir(p->txt(8), QStringLiteral("7"));
    EXPECT_EQ(p->txt(8)->Text(), QStringLiteral("1.014,50"));
}

TEST(PaginaOperacionesEspeciales, SeGuardaSinPreguntarAvisosYRechazaImportesNegativos) {
    Anual t;
    t.poner(A, "OE_EXP_DEF", "300");
    auto p = t.abrir<F_OPERESP>();
    // Untouched: the recalculated total is what is stored.
    t.e.iva->guion = IVAGrabado::Guion{{{5, A, QStringLiteral("OE_EXP_DEF"), 2}}};
    Manos::clic(boton(p.get(), 0));
    EXPECT_EQ(t.prompts.messageCount(), 0);
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(p->booAceptar && !p->booSiguiente && !p->booAnterior);
    EXPECT_EQ(t.d.registro->intGuardados, 1);
    EXPECT_EQ(t.valor(A, "OE_TOT"), QStringLiteral("300"));

    // The tax component's own checks: an amount below zero is refused.
    t.e.iva->guion.reset();
    auto q = t.abrir<F_OPERESP>();
    teclear(q->txt(12), "-5");
    t.prompts.expectMessage(QStringLiteral("El importe no puede ser negativo."));
    Manos::clic(boton(q.get(), 3));
    EXPECT_TRUE(q->isVisible());
    EXPECT_TRUE(Manos::foco(q->txt(12)));
    EXPECT_EQ(t.d.registro->intGuardados, 1);
    teclear(q->txt(12), "5");
    Manos::clic(boton(q.get(), 3));
    EXPECT_TRUE(q->booAceptar && q->booSiguiente);
    EXPECT_EQ(t.d.registro->intGuardados, 2);
}

// ---- Invoice series

// The boxes of row r (1 to 12) of the issued (0) or received (1) invoices.
ctlTextBox* serie(F_LIBFAC& p, int lado, int r) {
    return p.txt(lado == 0 ? 3 * r - 2 : 3 * r + 47);
}
ctlTextBox* inicio(F_LIBFAC& p, int lado, int r) {
    return p.txt(lado == 0 ? 3 * r - 1 : 3 * r + 48);
}
ctlTextBox* fin(F_LIBFAC& p, int lado, int r) {
    return p.txt(lado == 0 ? 3 * r : 3 * r + 49);
}

TEST(PaginaSeriesFacturas, RestofacEnLaFila12FijaElPrimerNumeroDeSuLado) {
    Anual t;
    auto p = t.abrir<F_LIBFAC>();
    for (const char* escrito : {"restofac", " RestoFac ", "RESTOFAC"})
        for (int lado : {0, 1}) {
            SCOPED_TRACE(std::string(escrito) + (lado ? " received" : " issued"));
            const int otro = 1 - lado;
            teclear(inicio(*p, lado, 12), "7");
            teclear(inicio(*p, otro, 12), "7");
            Manos::escribir(serie(*p, lado, 12), QLatin1String(escrito));
            EXPECT_EQ(inicio(*p, lado, 12)->Text(), QStringLiteral("1"));
            EXPECT_TRUE(inicio(*p, lado, 12)->booBloqueado());
            EXPECT_EQ(inicio(*p, otro, 12)->Text(), QStringLiteral("7"));
            EXPECT_FALSE(inicio(*p, otro, 12)->booBloqueado());
            // Changed away: editable again, the "1" kept.
            Manos::escribir(serie(*p, lado, 12), QStringLiteral("RESTO"));
            EXPECT_FALSE(inicio(*p, lado, 12)->booBloqueado());
            EXPECT_EQ(inicio(*p, lado, 12)->Text(), QStringLiteral("1"));
        }
    // Any other row has no such rule.
    teclear(inicio(*p, 0, 11), "7");
    Manos::escribir(serie(*p, 0, 11), QStringLiteral("RESTOFAC"));
    EXPECT_EQ(inicio(*p, 0, 11)->Text(), QStringLiteral("7"));
    EXPECT_FALSE(inicio(*p, 0, 11)->booBloqueado());

    // A stored RESTOFAC row is locked as it loads.
    t.poner(F, "REC_SERIE_12", "RESTOFAC");
    t.poner(F, "REC_INICIO_12", "1");
    auto q = t.abrir<F_LIBFAC>();
    EXPECT_TRUE(inicio(*q, 1, 12)->booBloqueado());
    EXPECT_FALSE(inicio(*q, 0, 12)->booBloqueado());
}

// An invoice number that does not fit its box is refused with a message in
// the user's language, never cut to the digits that fit; one that fits goes
// in as typed without a word.
TEST(PaginaSeriesFacturas, UnNumeroDeFacturaQueNoCabeSeRechazaConUnAviso) {
    struct Caso {
        const char* idioma;
        const char* aviso;
    };
    const Caso casos[] = {
        {"C", "No se ha añadido \"1\": no cabe en esta casilla, que admite 10 cifras."},
        {"E", "Ez da \"1\" gehitu: ez da lauki honetan sartzen; 10 zifra onartzen ditu."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.idioma);
        setStandardTextsLanguage(QLatin1String(k.idioma));
        Anual t;
        auto p = t.abrir<F_LIBFAC>();
        for (ctlTextBox* c : {inicio(*p, 0, 1), fin(*p, 1, 12)}) {
            t.prompts.expectMessage(QString::fromUtf8(k.aviso));
            Manos::escribir(c, QStringLiteral("12.345.678.901"));
            QApplication::processEvents();
            EXPECT_EQ(c->Text(), QStringLiteral("12.345.678.90"));
        }
        EXPECT_EQ(t.prompts.messageCount(), 2);
        EXPECT_EQ(t.prompts.last().style, Msg::Exclamation);
        Manos::escribir(inicio(*p, 0, 2), QStringLiteral("1.234.567.890"));
        QApplication::processEvents();
        EXPECT_EQ(inicio(*p, 0, 2)->Text(), QStringLiteral("1.234.567.890"));
        EXPECT_EQ(t.prompts.messageCount(), 2);
    }
    setStandardTextsLanguage(QStringLiteral("C"));
}

TEST(PaginaSeriesFacturas, SinFacturasVaciaYDeshabilitaLasDosTablas) {
    Anual t;
    t.poner(F, "EMI_SERIE_01", "A");
    t.poner(F, "EMI_FIN_01", "250");
    t.poner(F, "REC_SERIE_12", "RESTOFAC");
    t.poner(F, "REC_INICIO_12", "1");
    auto p = t.abrir<F_LIBFAC>();
    teclear(fin(*p, 1, 5), "9");
    EXPECT_TRUE(inicio(*p, 1, 12)->booBloqueado());
    marcar(p->chk());
    for (int lado : {0, 1})
        for (int r = 1; r <= 12; ++r)
            for (ctlTextBox* c : {serie(*p, lado, r), inicio(*p, lado, r), fin(*p, lado, r)})
                EXPECT_EQ(c->Text(), QString()) << lado << " " << r;
    EXPECT_FALSE(p->fra(0)->isEnabled());
    EXPECT_FALSE(p->fra(1)->isEnabled());
    // Emptying the RESTOFAC series freed its first number.
    EXPECT_FALSE(inicio(*p, 1, 12)->booBloqueado());

    marcar(p->chk());
    EXPECT_TRUE(p->fra(0)->isEnabled() && p->fra(1)->isEnabled());
    EXPECT_EQ(serie(*p, 0, 1)->Text(), QString());
    // Accepted: the emptied tables are what is stored.
    Manos::clic(boton(p.get(), 0));
    EXPECT_TRUE(p->booAceptar);
    EXPECT_EQ(t.valor(F, "EMI_SERIE_01"), QString());
    EXPECT_EQ(t.valor(F, "EMI_FIN_01").toInt(), 0);
}

// Nothing is computed or moved to memory while typing; the main activity
// shows on model 391 only; Siguiente is hidden.
TEST(PaginaSeriesFacturas, NadaSeCalculaAntesDeAceptarYLaActividadSoloEn391) {
    for (const char* modelo : {"390", "391"}) {
        SCOPED_TRACE(modelo);
        Anual t(modelo);
        auto p = t.abrir<F_LIBFAC>();
        const bool visible = QLatin1String(modelo) == QLatin1String("391");
        for (const auto& [grupo, indice] : {std::pair{"lbl", 15}, {"LblDat", 7}, {"LblDat", 0}})
            EXPECT_EQ(GrupoControles::control<QLabel>(p.get(), QLatin1String(grupo), indice)->isVisible(),
                      visible)
                << grupo << indice;
        if (visible) {
            EXPECT_EQ(GrupoControles::control<QLabel>(p.get(), QStringLiteral("LblDat"), 0)->text(),
                      QStringLiteral("COMERCIO AL POR MENOR"));
        }
        EXPECT_FALSE(boton(p.get(), 3)->isVisible());
        EXPECT_EQ(p->intBoton(DataScreen::Rol::Siguiente), -1);

        teclear(serie(*p, 0, 1), "A");
        teclear(inicio(*p, 0, 1), "1");
        teclear(fin(*p, 0, 1), "250");
        EXPECT_EQ(t.e.llamadas.lista, QStringList({"MEM_PAN F_LIBFAC"}));
        EXPECT_EQ(t.valor(F, "EMI_SERIE_01"), QString());
        Manos::clic(boton(p.get(), 2));
        EXPECT_EQ(t.e.llamadas.lista,
                  QStringList({"MEM_PAN F_LIBFAC", "PAN_MEM F_LIBFAC", "VALIDAR F_LIBFAC"}));
        EXPECT_TRUE(p->booAceptar && p->booAnterior && !p->booSiguiente);
        EXPECT_EQ(t.valor(F, "EMI_SERIE_01"), QStringLiteral("A"));
        EXPECT_EQ(t.valor(F, "EMI_FIN_01").toInt(), 250);
    }
}

// An invoice number beyond what the program's numbers hold is refused at
// its box when the accept moves the page to memory, in the user's language
// and naming the box: that box shows its earlier value again, what the other
// boxes hold moves on, and the next accept stores.
TEST(PaginaSeriesFacturas, UnNumeroQueElProgramaNoAdmiteSeRechazaEnSuCaja) {
    struct Caso {
        const char* idioma;
        const char* aviso;
    };
    const Caso casos[] = {
        {"C", "El número de la casilla «Facturas emitidas: primer número de la serie 1» no puede pasar de "
              "2.147.483.647. La casilla recupera su valor anterior."},
        {"E", "«Faktura jaulkiak: 1. seriearen lehen zenbakia» laukiko zenbakiak ezin du 2.147.483.647 "
              "gainditu. Laukiak aurreko balioa berreskuratzen du."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.idioma);
        Anual t;
        t.poner(F, "EMI_SERIE_01", "A");
        t.poner(F, "EMI_INICIO_01", "5");
        t.poner(F, "EMI_FIN_01", "250");
        auto p = t.abrir<F_LIBFAC>(QLatin1String(k.idioma));
        teclear(inicio(*p, 0, 1), "3000000000");
        teclear(serie(*p, 1, 1), "R");
        teclear(inicio(*p, 1, 1), "1");
        teclear(fin(*p, 1, 1), "9");

        t.prompts.expectMessage(QString::fromUtf8(k.aviso));
        Manos::clic(boton(p.get(), 0));
        ASSERT_EQ(t.prompts.messageCount(), 1);
        EXPECT_EQ(t.prompts.last().text, QString::fromUtf8(k.aviso));
        EXPECT_EQ(t.prompts.last().title, p->windowTitle());
        EXPECT_EQ(t.prompts.last().style, Msg::Exclamation);
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(t.d.registro->intGuardados, 0);
        EXPECT_EQ(inicio(*p, 0, 1)->Text(), QStringLiteral("5"));
        EXPECT_TRUE(Manos::foco(inicio(*p, 0, 1)));
        EXPECT_EQ(t.valor(F, "EMI_INICIO_01").toInt(), 5);
        EXPECT_EQ(serie(*p, 0, 1)->Text(), QStringLiteral("A"));
        EXPECT_EQ(fin(*p, 0, 1)->Text(), QStringLiteral("250"));
        EXPECT_EQ(serie(*p, 1, 1)->Text(), QStringLiteral("R"));
        EXPECT_EQ(inicio(*p, 1, 1)->Text(), QStringLiteral("1"));
        EXPECT_EQ(fin(*p, 1, 1)->Text(), QStringLiteral("9"));

        Manos::clic(boton(p.get(), 0));
        EXPECT_EQ(t.prompts.messageCount(), 1);
        EXPECT_FALSE(p->isVisible());
        EXPECT_TRUE(p->booAceptar);
        EXPECT_EQ(t.d.registro->intGuardados, 1);
        EXPECT_EQ(t.valor(F, "EMI_INICIO_01").toInt(), 5);
        EXPECT_EQ(t.valor(F, "REC_SERIE_01"), QStringLiteral("R"));
        EXPECT_EQ(t.valor(F, "REC_FIN_01").toInt(), 9);
    }
}

// The tax component's checks at accept: the first error shown with the
// focus on its box; a series without numbers asked as a warning.
TEST(PaginaSeriesFacturas, LasSeriesSeCompruebanAlAceptar) {
    Anual t;
    auto p = t.abrir<F_LIBFAC>();
    teclear(serie(*p, 0, 2), "B");
    teclear(inicio(*p, 0, 2), "50");
    teclear(fin(*p, 0, 2), "40");
    t.prompts.expectMessage(
        QStringLiteral("El primer número de la serie B es mayor que el último (fila 2)."));
    Manos::clic(boton(p.get(), 0));
    EXPECT_TRUE(Manos::foco(inicio(*p, 0, 2)));
    EXPECT_EQ(t.prompts.last().title, p->windowTitle());

    teclear(inicio(*p, 0, 2), "4");
    teclear(fin(*p, 1, 3), "12");
    t.prompts.expectMessage(QStringLiteral("Se han indicado números de factura sin su serie (fila 3)."));
    Manos::clic(boton(p.get(), 0));
    EXPECT_TRUE(Manos::foco(serie(*p, 1, 3)));

    teclear(serie(*p, 1, 3), "R");
    teclear(serie(*p, 1, 4), "S");
    t.prompts.expectMessage(QStringLiteral("La serie S no tiene números de factura (fila 4)."), Msg::No);
    Manos::clic(boton(p.get(), 0));
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(t.d.registro->intGuardados, 0);
    t.prompts.expectMessage(QStringLiteral("La serie S no tiene números de factura (fila 4)."), Msg::Yes);
    Manos::clic(boton(p.get(), 0));
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(t.d.registro->intGuardados, 1);
    EXPECT_EQ(t.prompts.messageCount(), 4);
}

} // namespace
