// The filing list of the main window with the real component and the real
// filing object, built with the address sanitizer: a print run filed, a
// second one cancelled in its parameter dialog, the list closed. Every
// window of a run has one owner, so closing the list and then the
// component touches nothing that is gone.
#include "EntornoEjecucion.h"

#include "components/impl/presentaciones/GestorPresentacionesImpl.h"
#include "startup/ListaPresentaciones.h"

#include <QTableView>
#include <QTimer>
#include <QWidget>

// Qt and the platform keep allocations until the process ends: only the
// memory faults matter here.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

TEST(ListaPresentacionesMemoria, FiledCancelledAndClosedWithoutTouchingAWindowThatIsGone) {
    EntornoEjecucion e;
    e.guardada(QStringLiteral("12345678Z"));
    std::unique_ptr<IPresentacionCallbacks> objeto =
        serviciosGestorPresentaciones().NuevoObjetoPresentacion(QStringLiteral("C"));
    std::unique_ptr<GestorPresentaciones> componente = nuevoGestorPresentaciones();
    componente->servicios = serviciosGestorPresentaciones();
    QWidget principal;
    principal.show();

    int ejecuciones = 0;
    bool cancelar = false;
    Contestador c([&](QWidget* w) {
        if (w->objectName() != QLatin1String("F_PRESENTACIONES")) return contestarParametros(w, !cancelar);
        auto* lista = dynamic_cast<FrmListaPresentaciones*>(w);
        ASSERT_NE(lista, nullptr);
        // The clicks run from a timer of their own, so the answerer keeps
        // answering the windows of the runs.
        QTimer::singleShot(0, lista, [&, lista] {
            QTableView* grid = lista->grdLista();
            ASSERT_EQ(grid->model()->rowCount(), 1);
            grid->selectRow(0);
            lista->cmd(1)->click(); // Imprimir: filed
            ++ejecuciones;
            cancelar = true;
            grid->selectRow(0);
            lista->cmd(1)->click(); // Imprimir again: the dialog cancelled
            ++ejecuciones;
            lista->cmd(3)->click(); // Salir
        });
    });
    e.prompts.expectMessage(QStringLiteral("Los impresos se han guardado"));
    QARNO_MAIN::AbrirListaPresentaciones(principal, QStringLiteral("C"), *componente, *objeto);
    EXPECT_EQ(ejecuciones, 2);
    EXPECT_TRUE(principal.isEnabled());
    EXPECT_EQ(anotacion(*e.usuario, QStringLiteral("12345678Z"), 1), "16/04/2007|09:05:07|P");
    EXPECT_EQ(c.vistas.count(QStringLiteral("F_PARAMETROS_IMPRESION")), 2);
    // Closing again, and the component's end, find nothing left behind.
    componente->Cerrar();
    componente.reset();
}
