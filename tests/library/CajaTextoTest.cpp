// The entry box's lock: booComoBloqueado tells exactly when locking or
// unlocking would change nothing, so that a caller may leave such a box alone.
#include "library/ctlTextBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// comoBloqueada is the expected answer of booComoBloqueado(true), and comoAbierta that of
// booComoBloqueado(false).
TEST(CajaTexto, ComoBloqueadaSoloCuandoBloquearNoCambiariaNada) {
    struct Caso {
        const char* que;
        std::function<void(ctlTextBox&)> preparar;
        bool comoBloqueada;
        bool comoAbierta;
    };
    const Caso casos[] = {
        {"locked", [](ctlTextBox& c) { c.Bloquear(true); }, true, false},
        {"unlocked", [](ctlTextBox& c) { c.Bloquear(false); }, false, true},
        {"unlocked, then shown with the focus's colours",
         [](ctlTextBox& c) {
             // Enfocar gives the box the focus's colours, so it looks neither locked nor unlocked,
             // and both queries answer false.
             c.Bloquear(false);
             c.Enfocar();
         },
         false, false},
        {"unlocked out of the tab order, then put in it",
         [](ctlTextBox& c) {
             // Putting the box back in the tab order restores the unlocked look, so it counts as
             // unlocked again.
             c.booTabStop(false);
             c.Bloquear(false);
             c.booTabStop(true);
         },
         false, true},
        {"locked, then given the unlocked box's colour",
         [](ctlTextBox& c) {
             c.Bloquear(true);
             // With the colour changed after locking, the box matches neither state, and both
             // queries answer false.
             c.lngBackColor(0xFFFFFF);
         },
         false, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        QWidget ventana;
        auto* capa = new QVBoxLayout(&ventana);
        // A second box takes the focus first, so the box under test starts without it.
        auto* otra = new ctlTextBox(&ventana);
        auto* caja = new ctlTextBox(&ventana);
        capa->addWidget(otra);
        capa->addWidget(caja);
        ventana.show();
        // Focus calls only take effect once the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        otra->Enfocar();
        caso.preparar(*caja);
        EXPECT_EQ(caja->booComoBloqueado(true), caso.comoBloqueada);
        EXPECT_EQ(caja->booComoBloqueado(false), caso.comoAbierta);
        // Whatever it answered, after the call the box is as asked.
        for (bool valor : {true, false}) {
            caja->Bloquear(valor);
            EXPECT_TRUE(caja->booComoBloqueado(valor));
        }
    }
}

} // namespace
