// The trial special-operations page on the page frame: the total locked, the
// load's recalculation, the store without a warning question, the focus in
// box order.
#include "OperacionesEspeciales.h"
#include "EntornoPaginas.h"

#include "library/ctlTextBox.h"
#include "support/FakePrompts.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(PaginaOperacionesEspeciales, TotalBloqueadoRecalculoAlCargarYSinPreguntaDeAviso) {
    FakePrompts prompts;
    EntornoPaginas e;
    const QString pantalla = QStringLiteral("F_PAGINA_PRUEBA_OPERESP");
    F_OPERESP p(pantalla);
    auto registro = std::make_shared<RegistroPrueba>();
    registro->modelo = QStringLiteral("390");
    p.objDeclaracion = registro;
    p.colDatos = e.datosNuevos();
    p.colDatos->addObject(e.globales->objGestorObjetos->objNuevoObjeto(QStringLiteral("DEC_390")));
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    EXPECT_EQ(e.llamadas.lista, QStringList({"MEM_PAN " + pantalla, "PAN_MEM " + pantalla, "CALC " + pantalla,
                                             "MEM_PAN " + pantalla}));
    EXPECT_TRUE(p.txt(8)->booBloqueado());
    for (int i : {0, 1, 7, 9, 14})
        EXPECT_FALSE(p.txt(i)->booBloqueado()) << i;
    // Box 110 (txt(0)) comes after box 109 and before box 112.
    p.txt(7)->Enfocar();
    Manos::tab();
    EXPECT_TRUE(Manos::foco(p.txt(0)));
    Manos::tab();
    EXPECT_TRUE(Manos::foco(p.txt(9)));

    e.iva->guion = IVAGrabado::Guion{{{5, QStringLiteral("DEC_390"), QStringLiteral("OE_ENT_INT"), 2}}};
    p.Cmd_Click(3);
    EXPECT_EQ(prompts.messageCount(), 0);
    EXPECT_TRUE(p.booAceptar && p.booSiguiente);
    EXPECT_EQ(registro->intGuardados, 1);
}

} // namespace
