// The filing list on a screen of 1280 x 800, the smallest the program
// serves: the window inside the screen, every column and its whole title in
// view, and a window of fixed size, whose edge under the buttons is no
// resizing strip.
#include "Entorno.h"

#include <QApplication>
#include <QHeaderView>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <gtest/gtest.h>

TEST(ListaPresentacionesEnPantalla, CabeEnUnaPantallaDe1280ConCadaTituloEntero) {
    const QRect disponible = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(disponible.width(), 1280);
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        ProgramaPresentaciones p{QString::fromLatin1(idioma)};
        // A long name, and rows of every result and payment form.
        p.ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, CODENT) VALUES ('11111111H', "
                                  "'ABADIANO ZUBIZARRETA ETXEBERRIA, MARIA DEL CARMEN JOSEFINA', '')"));
        for (int i = 1; i <= 24; ++i) {
            const QString clave =
                QStringLiteral("'11111111H', '300', '2007', '%1', %2").arg(1 + i % 4).arg(i);
            p.ejecutar(QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, "
                                      "SECUENCIA) VALUES (%1)")
                           .arg(clave));
            p.ejecutar(QStringLiteral("INSERT INTO DEC_300 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, "
                                      "INGRESAR, SIN_ACTIVIDAD) VALUES (%1, '%2', '%3')")
                           .arg(clave, i % 3 == 0 ? QStringLiteral("100") : QStringLiteral("0"),
                                i % 3 == 1 ? QStringLiteral("S") : QString()));
        }
        ConLista(p.gp, [&](FrmListaPresentaciones& frm) {
            QApplication::processEvents();
            EXPECT_TRUE(disponible.contains(frm.frameGeometry()))
                << frm.frameGeometry().x() << "," << frm.frameGeometry().width();
            QTableView* grid = frm.grdLista();
            EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
            QHeaderView* h = grid->horizontalHeader();
            EXPECT_LE(h->length(), grid->viewport()->width());
            for (int c = 0; c < h->count(); ++c) {
                if (h->isSectionHidden(c)) continue;
                const std::string titulo = h->model()->headerData(c, Qt::Horizontal).toString().toStdString();
                EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << titulo;
                EXPECT_GE(h->sectionSize(c),
                          static_cast<const QAbstractItemView*>(grid)->sizeHintForColumn(c))
                    << titulo;
            }
            // A window that keeps its size has no resizing edge.
            EXPECT_EQ(frm.minimumSize(), frm.maximumSize());
            EXPECT_EQ(frm.size(), frm.minimumSize());
            // Under the buttons, the window's own margin only.
            const QPushButton* salir = frm.cmd(3);
            EXPECT_EQ(frm.height() - salir->geometry().bottom() - 1,
                      frm.layout()->contentsMargins().bottom());
        });
    }
}
