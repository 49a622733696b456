// The start-up notice, the information screen and the contact screen,
// with their texts from the build's screen definitions.
#include "EntornoArranque.h"
#include "forms/Diseno.h"
#include "forms/VarGlobal.h"
#include "library/IniFile.h"
#include "startup/F_ATTCON.h"
#include "startup/F_ESCUDO.h"
#include "startup/F_INFOR.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Pantallas {
    // Runs after all three members exist, so the folder, the globals and the prompt recorder are
    // in place before the screen component is loaded into the globals.
    Pantallas() { globales.objGestorPantallas = pantallasDeReferencia(); }
    TempProgramFolder carpeta;
    VarGlobal globales;
    FakePrompts prompts;
};

} // namespace

TEST(F_ESCUDO, ShowsItsSixTextsInTheirLabels) {
    F_ESCUDO frm;
    frm.strTituloCas = QStringLiteral("TC");
    frm.strMsgCas1 = QStringLiteral("MC1");
    frm.strTituloEus = QStringLiteral("TE");
    frm.strMsgEus1 = QStringLiteral("ME1");
    frm.show();
    // The Basque title and message fill index 0, and the Spanish ones fill title 1 and message 2.
    // Messages 1 and 3 carry fixed notes not taken from the four fields set above.
    EXPECT_EQ(frm.lblTitulo[0]->text(), QStringLiteral("TE"));
    EXPECT_EQ(frm.lblMsg[0]->text(), QStringLiteral("ME1"));
    EXPECT_EQ(frm.lblMsg[1]->text(),
              QStringLiteral("Oharra: Indarreko arautegiak besterik balio, lehentasuna emango zaio."));
    EXPECT_EQ(frm.lblTitulo[1]->text(), QStringLiteral("TC"));
    EXPECT_EQ(frm.lblMsg[2]->text(), QStringLiteral("MC1"));
    EXPECT_EQ(
        frm.lblMsg[3]->text(),
        QStringLiteral(
            "Conviene señalar que en el supuesto de diferencias con la normativa vigente, en todo caso, "
            "prevalecerá esta."));
    EXPECT_EQ(frm.cmd->text(), QStringLiteral("Onartu/Aceptar"));
    EXPECT_TRUE(frm.cmd->isDefault());
    // Only its button closes it.
    QTest::keyClick(&frm, Qt::Key_Escape);
    EXPECT_TRUE(frm.isVisible());
    frm.cmd->click();
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(frm.result(), QDialog::Accepted);
}

TEST(F_INFOR, TheCheckBoxWritesTheSettingAtEveryClick) {
    Pantallas p;
    p.globales.booModelo310 = true;
    F_INFOR frm;
    frm.show();
    // Five clicks alternate the setting, starting with "N", so the box starts checked and each
    // click writes the INI at once rather than on close.
    for (const char* esperado : {"N", "S", "N", "S", "N"}) {
        // Clicking five pixels in hits the check indicator rather than only the label text.
        QTest::mouseClick(frm.chk[0], Qt::LeftButton, {}, QPoint(5, frm.chk[0]->height() / 2));
        EXPECT_EQ(
            IniFile::read(p.carpeta.iniPath(), QStringLiteral("Instalacion"), QStringLiteral("Mostrar")),
            QString::fromLatin1(esperado));
    }
    EXPECT_EQ(p.prompts.messageCount(), 0);
}

TEST(F_INFOR, TheModel310NoteOrTheModel310LineIsHidden) {
    for (const char* idioma : {"C", "E"}) {
        for (bool modelo310 : {true, false}) {
            Pantallas p;
            p.globales.booModelo310 = modelo310;
            F_INFOR frm;
            frm.strIdioma = QString::fromLatin1(idioma);
            // The top is taken before show because showing moves label 5 when model 310 is off.
            const int top5 = Diseno::intTop(frm.lbl[5]);
            frm.show();
            EXPECT_EQ(frm.lbl[8]->isHidden(), modelo310);
            EXPECT_EQ(frm.lbl[6]->isHidden(), !modelo310);
            // Without model 310, label 5 drops 200 units into the space of the hidden label 6;
            // with it, label 5 stays where designed.
            EXPECT_EQ(Diseno::intTop(frm.lbl[5]), modelo310 ? top5 : top5 + 200);
            EXPECT_EQ(frm.windowTitle(),
                      idioma[0] == 'E' ? QStringLiteral("Informazioa") : QStringLiteral("Información"));
            EXPECT_EQ(frm.fra[1]->title(), idioma[0] == 'E' ? QStringLiteral("Araubide erraztua")
                                                            : QStringLiteral("Régimen simplificado"));
            EXPECT_EQ(frm.cmd[0]->text(),
                      idioma[0] == 'E' ? QStringLiteral("Onartu") : QStringLiteral("Aceptar"));
        }
    }
}

TEST(F_INFOR, ALoadFailureIsReportedAndTheScreenStillOpens) {
    TempProgramFolder carpeta;
    // No screen component is assigned, so the screen's text load fails. That failure is shown as
    // an information box and the dialog still opens.
    VarGlobal globales; // no screen component
    globales.booModelo310 = true;
    FakePrompts prompts;
    prompts.expectMessage(QStringLiteral("objGestorPantallas"));
    F_INFOR frm;
    frm.show();
    EXPECT_EQ(prompts.last().title, QStringLiteral("Carga del formulario"));
    EXPECT_EQ(prompts.last().style, Msg::Information);
    // With model 310, label 8 is hidden even though the texts never loaded.
    EXPECT_TRUE(frm.lbl[8]->isHidden());
}

TEST(F_ATTCON, TheWholeWeekModeHidesTheFridayRowsAndClosesTheGaps) {
    // Rows as (caption, data) by index, and the top each ends at.
    struct Fila {
        int lbl, dat, top;
    };
    // In week mode, rows after a removed Friday row move up 270 units. For example, Lbl 2 goes
    // from 1830 to 1560. Lbl 9 stays at 2850 because it starts the second block.
    const std::vector<Fila> semana = {{5, 0, 1290}, {2, 2, 1560},  {3, 3, 1830},
                                      {9, 4, 2850}, {11, 6, 3120}, {10, 7, 3390}};
    const std::vector<Fila> disenadas = {{5, 0, 1290}, {6, 1, 1560}, {2, 2, 1830},  {3, 3, 2100},
                                         {9, 4, 2850}, {8, 5, 3120}, {11, 6, 3390}, {10, 7, 3660}};
    for (bool modoLV : {true, false}) {
        SCOPED_TRACE(modoLV ? "Monday to Friday" : "as designed");
        Pantallas p;
        F_ATTCON frm;
        frm.booModoLV = modoLV;
        frm.show();
        for (const Fila& f : modoLV ? semana : disenadas) {
            EXPECT_EQ(Diseno::intTop(frm.Lbl[f.lbl]), f.top) << "Lbl " << f.lbl;
            EXPECT_EQ(Diseno::intTop(frm.LblDat[f.dat]), f.top) << "LblDat " << f.dat;
            EXPECT_FALSE(frm.Lbl[f.lbl]->isHidden());
        }
        // These four labels hold the Friday rows; they are hidden exactly when booModoLV is set.
        for (QLabel* viernes : {frm.Lbl[6], frm.Lbl[8], frm.LblDat[1], frm.LblDat[5]})
            EXPECT_EQ(viernes->isHidden(), modoLV);
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("Atención a consultas"));
        EXPECT_EQ(frm.LblDat[3]->text(), QStringLiteral("consultas@orvandia.example"));
        EXPECT_EQ(p.prompts.messageCount(), 0);
    }
}

TEST(F_ATTCON, AClickOnAnEmailAddressOpensItAndOtherLabelsDoNothing) {
    Pantallas p;
    F_ATTCON frm;
    frm.strIdioma = QStringLiteral("E");
    frm.show();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Kontsulten arreta"));
    // The texts are changed after show, so a click uses each label's current text.
    frm.LblDat[3]->setText(QStringLiteral("a@b"));
    frm.LblDat[7]->setText(QString());
    // LblDat[7] is emptied yet still yields "mailto:", so the address labels are chosen by index,
    // not by their text.
    p.prompts.expectAddress(QStringLiteral("mailto:a@b")).expectAddress(QStringLiteral("mailto:"));
    QTest::mouseClick(frm.LblDat[2], Qt::LeftButton);
    QTest::mouseClick(frm.LblDat[3], Qt::LeftButton);
    QTest::mouseClick(frm.LblDat[0], Qt::LeftButton);
    QTest::mouseClick(frm.LblDat[7], Qt::LeftButton);
    // The clicks on LblDat[2] and LblDat[0] must open nothing, leaving exactly the two address
    // openings.
    ASSERT_EQ(p.prompts.calls().size(), 2u);
    EXPECT_EQ(p.prompts.calls()[0].text, QStringLiteral("mailto:a@b"));
    EXPECT_EQ(p.prompts.calls()[1].text, QStringLiteral("mailto:"));
    EXPECT_EQ(frm.LblDat[3]->cursor().shape(), Qt::PointingHandCursor);
}
