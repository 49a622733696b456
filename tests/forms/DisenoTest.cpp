// The layout builder: names, places, parents and orders the controls of a
// design table, by twips or in a grid sized to its captions.
#include "forms/Diseno.h"
#include "components/GrupoControles.h"
#include "core/Geometry.h"
#include "core/RuntimeError.h"
#include "library/ctlTextBox.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Diseno;

namespace {

const FilaDiseno kTwips[] = {
    {"fra", 0, Tipo::Marco, nullptr, twips(120, 60, 4470, 1215)},
    {"Lbl", 0, Tipo::Etiqueta, "fra_0", twips(180, 720, 780, 255), "NIF"},
    {"txt", 0, Tipo::Caja, "fra_0", twips(1020, 690, 1800, 315)},
    {"Cmd", 1, Tipo::Boton, nullptr, twips(3390, 1440, 1200, 405)},
    {"Cmd", 0, Tipo::Boton, nullptr, twips(2070, 1440, 1200, 405)},
    {"lstCampos", -1, Tipo::Propio, nullptr, twips(120, 1440, 1800, 600)},
};

QRect pixeles(int l, int t, int w, int h) {
    return QRect(twipsToPixels(l), twipsToPixels(t), twipsToPixels(w), twipsToPixels(h));
}

// What takes the focus for a control: an entry box's inner box.
QWidget* foco(QWidget* w) {
    return w->focusProxy() ? w->focusProxy() : w;
}

// The focus chain from a control, as far as n controls.
QList<QWidget*> cadena(QWidget* desde, int n) {
    desde = foco(desde);
    QList<QWidget*> r{desde};
    for (QWidget* w = desde->nextInFocusChain(); r.size() < n && w != desde; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) r << w;
    return r;
}

} // namespace

TEST(Diseno, TwipsRowsAreNamedPlacedAndParentedAsTheScreenComponentFindsThem) {
    QDialog f;
    Dimensionar(&f, 4710, 2130);
    EXPECT_EQ(f.size(), QSize(twipsToPixels(4710), twipsToPixels(2130)));
    auto* propio = static_cast<QTreeWidget*>(nullptr);
    const Controles c = Construir(&f, kTwips, [&](const FilaDiseno& fila, QWidget* padre) -> QWidget* {
        EXPECT_STREQ(fila.grupo, "lstCampos");
        propio = new QTreeWidget(padre);
        return propio;
    });

    auto* caja = GrupoControles::control<ctlTextBox>(&f, QStringLiteral("txt"), 0);
    EXPECT_EQ(caja, c.control<ctlTextBox>(QStringLiteral("TXT"), 0));
    EXPECT_EQ(caja->objectName(), QStringLiteral("txt_0"));
    EXPECT_EQ(caja->parentWidget(), c.control<QGroupBox>(QStringLiteral("fra"), 0));
    EXPECT_EQ(caja->geometry(), pixeles(1020, 690, 1800, 315));
    auto* etiqueta = c.control<QLabel>(QStringLiteral("Lbl"), 0);
    EXPECT_EQ(etiqueta->property("Tag").toString(), QStringLiteral("NIF"));
    EXPECT_EQ(c.control<QTreeWidget>(QStringLiteral("lstCampos")), propio);
    EXPECT_EQ(propio->objectName(), QStringLiteral("lstCampos"));
    EXPECT_EQ(propio->geometry(), pixeles(120, 1440, 1800, 600));
    for (int i : {0, 1})
        EXPECT_FALSE(c.control<QPushButton>(QStringLiteral("Cmd"), i)->autoDefault()) << i;

    // Groups in the order they first appear, members by index.
    const QList<QWidget*> orden = cadena(caja, 4);
    EXPECT_EQ(orden, (QList<QWidget*>{foco(caja), c.control<QPushButton>(QStringLiteral("Cmd"), 0),
                                      c.control<QPushButton>(QStringLiteral("Cmd"), 1), propio}));

    // A move by twips rounds from the design.
    Top(etiqueta, intTop(etiqueta) + 200);
    EXPECT_EQ(intTop(etiqueta), 920);
    EXPECT_EQ(etiqueta->geometry(), pixeles(180, 920, 780, 255));
    // A move to another position keeps the size.
    Mover(etiqueta, 300, 100);
    EXPECT_EQ(intTop(etiqueta), 100);
    EXPECT_EQ(etiqueta->geometry(), pixeles(300, 100, 780, 255));

    EXPECT_THROW(c.control<QPushButton>(QStringLiteral("txt"), 0), RuntimeError); // wrong kind
    EXPECT_THROW(c.control<QLabel>(QStringLiteral("Lbl"), 9), RuntimeError);      // none such
}

TEST(Diseno, ByRowsTheFocusFollowsTheTableAcrossGroupsAndIndexes) {
    QDialog f;
    const Controles c = Construir(
        &f, kTwips, [](const FilaDiseno&, QWidget* padre) -> QWidget* { return new QTreeWidget(padre); },
        Foco::PorFilas);
    auto* caja = c.control<ctlTextBox>(QStringLiteral("txt"), 0);
    EXPECT_EQ(cadena(caja, 4), (QList<QWidget*>{foco(caja), c.control<QPushButton>(QStringLiteral("Cmd"), 1),
                                                c.control<QPushButton>(QStringLiteral("Cmd"), 0),
                                                c.control<QTreeWidget>(QStringLiteral("lstCampos"))}));
}

TEST(Diseno, ARowWithoutItsFrameOrItsFactoryIsAFault) {
    QDialog f;
    const FilaDiseno sinMarco[] = {{"txt", 1, Tipo::Caja, "fra_3", celda(0, 0)}};
    EXPECT_THROW(Construir(&f, sinMarco), RuntimeError);
    const FilaDiseno propio[] = {{"lst", -1, Tipo::Propio, nullptr, twips(0, 0, 100, 100)}};
    EXPECT_THROW(Construir(&f, propio), RuntimeError);
    // A parent laid out another way takes no grid cells.
    QDialog g;
    new QVBoxLayout(&g);
    const FilaDiseno enRejilla[] = {{"txt", 1, Tipo::Caja, nullptr, celda(0, 0)}};
    EXPECT_THROW(Construir(&g, enRejilla), RuntimeError);
}

// A page of forty numbered boxes in two columns of label and box, listed row
// by row: the columns widen to the longest caption of the language shown, and
// Tab runs down the box numbers, not down the table.
TEST(Diseno, AGridPageSizesItsColumnsToTheCaptionsAndTabsByBoxNumber) {
    std::vector<FilaDiseno> filas{{"fra", 0, Tipo::Marco, nullptr, celda(0, 0)}};
    for (int fila = 0; fila < 20; ++fila) {
        for (int lado = 0; lado < 2; ++lado) {
            const int n = 1 + fila + 20 * lado;
            filas.push_back({"lblCte", n, Tipo::Etiqueta, "fra_0", celda(fila, 2 * lado)});
            filas.push_back({"txt", n, Tipo::Caja, "fra_0", celda(fila, 2 * lado + 1, 1, 1, 1200)});
        }
    }
    filas.push_back({"Cmd", 0, Tipo::Boton, nullptr, celda(1, 0)});
    QDialog f;
    const Controles c = Construir(&f, filas);
    const QString largo = QStringLiteral("Aurreko aitorpenetan konpentsatzeko dauden kuotak (ekitaldian)");
    for (int n = 1; n <= 40; ++n)
        c.control<QLabel>(QStringLiteral("lblCte"), n)->setText(n == 27 ? largo : QString::number(n));
    c.control<QPushButton>(QStringLiteral("Cmd"), 0)->setText(QStringLiteral("Hurrengoa"));
    f.show();
    f.layout()->activate();
    c.control<QWidget>(QStringLiteral("fra"), 0)->layout()->activate();

    for (int n = 1; n <= 40; ++n) {
        auto* l = c.control<QLabel>(QStringLiteral("lblCte"), n);
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << n;
        auto* caja = c.control<ctlTextBox>(QStringLiteral("txt"), n);
        EXPECT_GE(caja->width(), twipsToPixels(1200)) << n;
        EXPECT_FALSE(caja->geometry().intersects(l->geometry())) << n;
    }
    // The box beside the long caption moved right with its column.
    EXPECT_GT(c.control<QWidget>(QStringLiteral("txt"), 27)->x(),
              c.control<QLabel>(QStringLiteral("lblCte"), 27)->x() +
                  c.control<QLabel>(QStringLiteral("lblCte"), 27)->fontMetrics().horizontalAdvance(largo) -
                  1);

    QList<QWidget*> esperado;
    for (int n = 1; n <= 40; ++n)
        esperado << foco(c.control<QWidget>(QStringLiteral("txt"), n));
    esperado << c.control<QWidget>(QStringLiteral("Cmd"), 0);
    EXPECT_EQ(cadena(esperado.first(), 41), esperado);
}
