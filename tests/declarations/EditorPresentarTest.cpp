// Filing the open return from the editor through the filing operations
// registered by the filing part of the program: validation, refusals shown,
// warnings asked, the store before the filing, and no filing after a store
// that failed.
#include "EntornoEditor.h"

#include "forms/ServiciosPresentacion.h"

#include <gtest/gtest.h>

namespace {

// The filing stand-in: its verdict and texts, and what it was asked, in
// order with the record's stores.
struct PresentacionFalsa {
    explicit PresentacionFalsa(EntornoEditor& e) : diario(e.registro->diario) {
        serviciosPresentacion().booValidarPresentacion = [this](const DataSetPtr&, const QString& tipo,
                                                                const QString& idioma, QStringList& t) {
            diario << QStringLiteral("VALIDAR ") + tipo + QLatin1Char(' ') + idioma;
            t = textos;
            return valida;
        };
        // As the filing does: the store first, nothing filed when it failed.
        serviciosPresentacion().booRealizarPresentacion =
            [this](const DataSetPtr&, const QString& tipo, const QString&,
                   const GuardadoPresentacion& guardar, bool& venzaNet) {
                if (!guardar([] {})) return false;
                diario << QStringLiteral("PRESENTAR ") + tipo;
                venzaNet = false;
                return true;
            };
    }
    QStringList& diario;
    bool valida = true;
    QStringList textos;
};

TEST(Presentar, ValidaSinAvisosGuardaYPresenta) {
    for (int boton : {0, 11}) {
        EntornoEditor e;
        PresentacionFalsa p(e);
        F_DECLARACION* f = e.abrir(e.declaracion(QStringLiteral("300")), QStringLiteral("E"));
        f->Cmd_Click(boton);
        const QString tipo = boton == 0 ? QStringLiteral("I") : QStringLiteral("P");
        EXPECT_EQ(p.diario, (QStringList{QStringLiteral("VALIDAR ") + tipo + QStringLiteral(" E"),
                                         QStringLiteral("MEM_BAS"), QStringLiteral("PRESENTAR ") + tipo}));
        EXPECT_EQ(e.prompts.messageCount(), 0);
    }
}

// Warnings are asked in order; the first No ends everything before the store.
TEST(Presentar, ElPrimerNoAUnAvisoLoDetieneTodo) {
    EntornoEditor e;
    PresentacionFalsa p(e);
    p.textos = {QStringLiteral("Primer aviso"), QStringLiteral("Segundo aviso")};
    F_DECLARACION* f = e.abrir(e.declaracion(QStringLiteral("300")));
    e.prompts.expectMessage(QStringLiteral("Primer aviso"), Msg::No);
    f->Cmd_Click(11);
    EXPECT_EQ(e.prompts.messageCount(), 1);
    EXPECT_EQ(e.prompts.last().title, QStringLiteral("AVISO"));
    // Asked with the information icon and No as the default: Enter files nothing.
    EXPECT_EQ(e.prompts.last().style, Msg::Information | Msg::YesNo | Msg::DefaultButton2);
    EXPECT_EQ(p.diario, QStringList{QStringLiteral("VALIDAR P C")});

    p.diario.clear();
    e.prompts.expectMessage(QStringLiteral("Primer aviso"), Msg::Yes);
    e.prompts.expectMessage(QStringLiteral("Segundo aviso"), Msg::Yes);
    f->Cmd_Click(11);
    EXPECT_EQ(p.diario, (QStringList{QStringLiteral("VALIDAR P C"), QStringLiteral("MEM_BAS"),
                                     QStringLiteral("PRESENTAR P")}));
}

// A refusal shows each reason, in the program's language, and nothing is
// stored or filed; a refusal without reasons shows nothing.
TEST(Presentar, RechazoConYSinMotivos) {
    for (const char* idioma : {"C", "E"}) {
        EntornoEditor e;
        PresentacionFalsa p(e);
        p.valida = false;
        p.textos = {QStringLiteral("Motivo 1"), QStringLiteral("Motivo 2"), QStringLiteral("Motivo 3")};
        F_DECLARACION* f = e.abrir(e.declaracion(QStringLiteral("300")), QLatin1String(idioma));
        for (const QString& t : p.textos)
            e.prompts.expectMessage(t);
        f->Cmd_Click(0);
        EXPECT_EQ(e.prompts.messageCount(), 3);
        for (const auto& llamada : e.prompts.calls())
            EXPECT_EQ(llamada.title, QLatin1String(idioma) == QLatin1String("E") ? QStringLiteral("AKATSA")
                                                                                 : QStringLiteral("ERROR"));
        EXPECT_EQ(p.diario.size(), 1);

        p.textos.clear();
        f->Cmd_Click(0);
        EXPECT_EQ(e.prompts.messageCount(), 3);
        EXPECT_EQ(p.diario.size(), 2);
    }
}

// A return that could not be stored is not filed.
TEST(Presentar, SinGuardarNoSePresenta) {
    EntornoEditor e;
    PresentacionFalsa p(e);
    e.registro->booFallarGuardado = true;
    F_DECLARACION* f = e.abrir(e.declaracion(QStringLiteral("300")));
    f->Cmd_Click(0);
    EXPECT_EQ(p.diario, (QStringList{QStringLiteral("VALIDAR I C"), QStringLiteral("MEM_BAS")}));
}

// Until the filing part registers its operations, the user is told.
TEST(Presentar, SinServicioDePresentacion) {
    EntornoEditor e;
    F_DECLARACION* f = e.abrir(e.declaracion(QStringLiteral("300")), QStringLiteral("E"));
    e.prompts.expectMessage(QStringLiteral("Aurkezpena oraindik ez dago erabilgarri"));
    f->Cmd_Click(11);
    EXPECT_TRUE(e.registro->diario.isEmpty());
}

} // namespace
