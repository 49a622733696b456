// The program's icon drawn ahead on a worker thread: the windows get the
// same icon as the one drawn in place, in every size.
#include "app/PreparacionGrafica.h"
#include "forms/Emblema.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

TEST(PreparacionGrafica, TheIconDrawnAheadIsTheProgramsIconInEverySize) {
    const QIcon enSuSitio = iconoPrograma();
    QIcon adelantado;
    {
        const PreparacionGrafica preparacion;
        adelantado = preparacion.icono();
        ASSERT_FALSE(adelantado.isNull());
    }
    // Asked for once the thread has ended: the sizes it holds and each
    // size's pixels, also for a size between two of them.
    ASSERT_EQ(adelantado.availableSizes(), enSuSitio.availableSizes());
    QList<QSize> tamanos = enSuSitio.availableSizes();
    tamanos << QSize(40, 40);
    for (const QSize& tamano : tamanos) {
        SCOPED_TRACE(tamano.width());
        EXPECT_EQ(adelantado.actualSize(tamano), enSuSitio.actualSize(tamano));
        EXPECT_EQ(adelantado.pixmap(tamano).toImage(), enSuSitio.pixmap(tamano).toImage());
    }
}
