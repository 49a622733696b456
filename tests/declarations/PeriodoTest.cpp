// The period dialog in a started program: what it offers for a new and for a
// stored return, the dates of a period, the accepted data set, and that it
// never hands back a set that failed to load or to validate.
#include "../declarants/Entorno.h"
#include "DatosDeclaracion.h"
#include "declarations/F_PERIODO.h"
#include "declarations/ReglasPeriodo.h"

#include "library/ctlTextBox.h"
#include "support/FakePrompts.h"
#include "support/TeclasEnCola.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kNif = QStringLiteral("12345678Z");

QStringList entradas(QComboBox* c, bool datos = false) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << (datos ? c->itemData(i).toString() : c->itemText(i));
    return r;
}

// Reads the text of the date box named "txt_<i>". The tests use 0 for the period's start date and
// 1 for its end date.
QString caja(F_PERIODO& f, int i) {
    return f.findChild<ctlTextBox*>(QStringLiteral("txt_%1").arg(i))->Text();
}

// Looks up one of the program's global lists by name, such as "PERIODOS", "INI_PER" or "FIN_PER",
// and dereferences it. Any test that calls this must have a Programa alive.
const Collection& lista(const char* nombre) {
    return *varGlobal().colListas->object<Collection>(QLatin1String(nombre));
}

// Assigns the set, the new-return flag and the language before show(), then processes pending
// events, so the widgets the test reads already reflect all three.
struct Dialogo {
    explicit Dialogo(DataSetPtr datos, bool alta, const QString& idioma = QStringLiteral("C")) {
        f.colDatos = std::move(datos);
        f.booALTA = alta;
        f.strIdioma = idioma;
        f.show();
        QApplication::processEvents();
    }
    F_PERIODO f;
};

} // namespace

// A new return is offered 2005 to 2007, minus 2005 when the flag is true. A stored return is
// offered years by its period code: "0" gives 2005 and 2006, the other codes shown give 2007.
// ejerciciosOpcion with option 2 over a stored "0" gives no list at all, an empty optional rather
// than an empty list.
TEST(ReglasPeriodo, AniosOfrecidos) {
    using ReglasPeriodo::ejerciciosGuardado;
    using ReglasPeriodo::ejerciciosNuevo;
    using ReglasPeriodo::ejerciciosOpcion;
    EXPECT_EQ(ejerciciosNuevo(false), (QList<int>{2005, 2006, 2007}));
    EXPECT_EQ(ejerciciosNuevo(true), (QList<int>{2006, 2007}));
    EXPECT_EQ(ejerciciosGuardado("0", false), (QList<int>{2005, 2006}));
    EXPECT_EQ(ejerciciosGuardado("0", true), (QList<int>{2006}));
    EXPECT_EQ(ejerciciosGuardado("2", false), (QList<int>{2007}));
    EXPECT_EQ(ejerciciosGuardado("D", true), (QList<int>{2007}));
    EXPECT_EQ(ejerciciosOpcion(3, true, ""), (QList<int>{2006, 2007}));
    EXPECT_EQ(ejerciciosOpcion(3, false, "0"), (QList<int>{2006}));
    EXPECT_EQ(ejerciciosOpcion(3, false, "3"), (QList<int>{2007}));
    EXPECT_EQ(ejerciciosOpcion(0, true, ""), (QList<int>{2005, 2006, 2007}));
    EXPECT_FALSE(ejerciciosOpcion(2, false, "0").has_value());
}

// The period lists are global data, so a started Programa is needed before lista() can be called.
TEST(ReglasPeriodo, PeriodosOfrecidosYFechas) {
    Programa p;
    // Monthly codes as stored in the period list's item data, January to December.
    const QStringList meses = {"E", "F", "M", "A", "Y", "J", "L", "G", "S", "O", "N", "D"};
    const QStringList trimestres = {"1", "2", "3", "4"};
    struct Caso {
        const char* ejercicio;
        bool mensual, simplificado, alta;
        const char* inicial;
        QStringList codigos;
    };
    // Each case gives the codes periodos must return, in order. An empty list means nothing can be
    // offered. For example, a stored annual 2005 return under the simplified regime gets no
    // period, while the same return not simplified keeps "0".
    const Caso casos[] = {
        {"2005", false, false, true, "", {"0"}},
        {"2006", true, false, true, "", {"0"}},
        {"2007", false, false, true, "", trimestres},
        {"2007", true, false, true, "", meses},
        {"2007", false, true, true, "", trimestres},
        // A stored return keeps its kind: annual stays annual, periodic periodic.
        {"2005", false, false, false, "0", {"0"}},
        {"2005", false, true, false, "0", {}},
        {"2006", false, true, false, "0", {"0"}},
        {"2007", false, false, false, "0", {}},
        {"2007", true, false, false, "F", meses},
        {"2006", false, false, false, "3", {}},
    };
    // Only the codes are compared here, so the table does not depend on the language texts. Those
    // are checked once, below.
    for (const Caso& c : casos) {
        QStringList codigos;
        for (const auto& e :
             ReglasPeriodo::periodos(lista("PERIODOS"), lista("INI_PER"), c.ejercicio, c.mensual,
                                     c.simplificado, c.alta, c.inicial, QStringLiteral("C")))
            codigos << e.strCodigo;
        EXPECT_EQ(codigos, c.codigos) << c.ejercicio << " mensual " << c.mensual << " simp " << c.simplificado
                                      << " alta " << c.alta << " inicial " << c.inicial;
    }
    // Texts in the language.
    EXPECT_EQ(
        ReglasPeriodo::periodos(lista("PERIODOS"), lista("INI_PER"), "2007", false, false, true, "", "E")
            .first()
            .strTexto,
        QStringLiteral("1. HIRUHILEKOA"));

    // Cases for fechas: period code, year, and the expected start and end dates. Dates are
    // day/month/year with no leading zeros.
    struct Fechas {
        const char *periodo, *ejercicio, *inicio, *fin;
    };
    // For example, "2" in 2007 spans 1/4/2007 to 30/6/2007 and "F" ends on 28/2/2007. An unknown
    // code leaves both strings untouched, and an empty period or empty year clears them.
    const Fechas fechas[] = {{"0", "2005", "1/1/2005", "31/12/2005"},
                             {"2", "2007", "1/4/2007", "30/6/2007"},
                             {"F", "2007", "1/2/2007", "28/2/2007"},
                             {"D", "2007", "1/12/2007", "31/12/2007"},
                             // An unknown code keeps what was there; no period empties both.
                             {"X", "2007", "antes", "antes"},
                             {"", "2007", "", ""},
                             {"1", "", "", ""}};
    for (const Fechas& f : fechas) {
        // Both strings start as "antes" so each case can tell whether fechas left them alone or
        // emptied them.
        QString inicio = QStringLiteral("antes"), fin = QStringLiteral("antes");
        ReglasPeriodo::fechas(lista("INI_PER"), lista("FIN_PER"), f.periodo, f.ejercicio, inicio, fin);
        EXPECT_EQ(inicio, QLatin1String(f.inicio)) << f.periodo << f.ejercicio;
        EXPECT_EQ(fin, QLatin1String(f.fin)) << f.periodo << f.ejercicio;
    }
}

// A plain new return opens on opt[2], with pnl[1] shown and the year list on 2005. No period is
// selected yet (index -1).
TEST(F_PERIODO, NuevaDelRegimenGeneralPrimerTrimestreDe2007) {
    Programa p;
    FakePrompts prompts;
    const DataSetPtr datos = NuevoConjunto(Declarante(kNif));
    Dialogo d(datos, true);
    F_PERIODO& f = d.f;
    EXPECT_TRUE(f.opt[2]->isChecked());
    EXPECT_TRUE(f.pnl[1]->isVisible());
    EXPECT_EQ(entradas(f.cbo[1]), (QStringList{"2005", "2006", "2007"}));
    EXPECT_EQ(f.cbo[1]->currentText(), QStringLiteral("2005"));
    EXPECT_EQ(f.cbo[0]->currentIndex(), -1);
    // lblDat[0] shows the declarant's name, taken from the set.
    EXPECT_EQ(f.lblDat[0]->text(), QStringLiteral("ARRIZABALAGA MENDI, JONE"));

    // Choosing 2007 refills the period list with the quarter codes. The visible texts differ from
    // the codes, as the first row shows.
    f.cbo[1]->setCurrentIndex(2);
    EXPECT_EQ(entradas(f.cbo[0], true), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(entradas(f.cbo[0]).first(), QStringLiteral("1er TRIMESTRE"));
    // Selecting a period fills both date boxes at once, here 1/1/2007 to 31/3/2007.
    f.cbo[0]->setCurrentIndex(0);
    EXPECT_EQ(caja(f, 0), QStringLiteral("1/1/2007"));
    EXPECT_EQ(caja(f, 1), QStringLiteral("31/3/2007"));

    // Cmd[0] accepts: it sets booAceptar, hides the dialog and writes the year, period, dates,
    // ST_RES and ST_GRANEMP into the DECLARACION object of the same set. No message is shown.
    f.Cmd[0]->click();
    EXPECT_TRUE(f.booAceptar);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.colDatosGuardados, datos); // a new return is worked on in place
    const DataSet& r = *datos;
    EXPECT_EQ(Campo(r, "DECLARACION", "EJERCICIO"), QStringLiteral("2007"));
    EXPECT_EQ(Campo(r, "DECLARACION", "PERIODO"), QStringLiteral("1"));
    EXPECT_EQ(Campo(r, "DECLARACION", "FEC_INI"), QStringLiteral("1/1/2007"));
    EXPECT_EQ(Campo(r, "DECLARACION", "FEC_FIN"), QStringLiteral("31/3/2007"));
    EXPECT_EQ(Campo(r, "DECLARACION", "ST_RES"), QStringLiteral("S"));
    EXPECT_EQ(Campo(r, "DECLARACION", "ST_GRANEMP"), QString());
    EXPECT_EQ(prompts.messageCount(), 0);
}

// A declarant built with "EXP" makes opt[1] the checked option, and in 2007 the period list holds
// the twelve month codes.
TEST(F_PERIODO, MensualOfreceLosMesesYAvisaDelUltimo) {
    Programa p;
    FakePrompts prompts;
    Dialogo d(NuevoConjunto(Declarante(kNif, "EXP")), true);
    F_PERIODO& f = d.f;
    EXPECT_TRUE(f.opt[1]->isChecked());
    f.cbo[1]->setCurrentIndex(2);
    EXPECT_EQ(entradas(f.cbo[0], true),
              (QStringList{"E", "F", "M", "A", "Y", "J", "L", "G", "S", "O", "N", "D"}));
    // The last month of the year: dates first, then the notice titled with the title line.
    prompts.expectMessage(QStringLiteral("último periodo del año"));
    // The expected notice is registered before this call, because picking the last month shows it
    // during setCurrentIndex, after the end date has been written. Its title is the dialog's title
    // line and its style is Information.
    f.cbo[0]->setCurrentIndex(11);
    EXPECT_EQ(caja(f, 1), QStringLiteral("31/12/2007"));
    EXPECT_EQ(prompts.last().title, QStringLiteral("Nueva declaración"));
    EXPECT_EQ(prompts.last().style, Msg::Information);
    // Back to 2006: the one period left is chosen at once, with its dates.
    f.cbo[1]->setCurrentIndex(1);
    // For 2006 a monthly declarant gets only the annual "0". Being the only entry, it is selected
    // automatically and fills the dates 1/1/2006 to 31/12/2006.
    EXPECT_EQ(entradas(f.cbo[0], true), (QStringList{"0"}));
    EXPECT_EQ(f.cbo[0]->currentIndex(), 0);
    EXPECT_EQ(f.strPeriodo(), QStringLiteral("0"));
    EXPECT_EQ(caja(f, 0), QStringLiteral("1/1/2006"));
    EXPECT_EQ(caja(f, 1), QStringLiteral("31/12/2006"));
    // The simplified regime leaves 2006 and 2007 with the quarters.
    f.opt[3]->click();
    // opt[3] removes 2005 from the years. Picking 2007 brings back the quarters with none
    // selected, and the start box is emptied.
    EXPECT_EQ(entradas(f.cbo[1]), (QStringList{"2006", "2007"}));
    f.cbo[1]->setCurrentIndex(1);
    EXPECT_EQ(entradas(f.cbo[0], true), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(f.cbo[0]->currentIndex(), -1);
    EXPECT_EQ(caja(f, 0), QString());
}

// Without a period the dialog refuses, stays open and puts the focus on the
// period list, in either language.
TEST(F_PERIODO, SinPeriodoNoSeAceptaYElFocoVaALaListaDePeriodos) {
    struct Caso {
        const char* idioma;
        const char* texto;
    };
    // The refusal text depends on the language given to both Programa and the dialog. Each case
    // checks one language and its text.
    for (const Caso& k : {Caso{"C", "Debe elegir el periodo."}, Caso{"E", "Aldia aukeratu behar duzu."}}) {
        SCOPED_TRACE(k.idioma);
        Programa p(QString::fromLatin1(k.idioma));
        FakePrompts prompts;
        const DataSetPtr datos = NuevoConjunto(Declarante(kNif));
        Dialogo d(datos, true, QString::fromLatin1(k.idioma));
        // The window is activated and the focus put on Cmd[0], so the test can see the focus move
        // to cbo[0] after the refusal.
        d.f.activateWindow();
        d.f.cbo[1]->setCurrentIndex(2);
        d.f.Cmd[0]->setFocus();
        ASSERT_EQ(d.f.cbo[0]->currentIndex(), -1);
        prompts.expectMessage(QString::fromUtf8(k.texto));
        d.f.Cmd[0]->click();
        // Exactly one Exclamation notice is shown. The dialog stays visible, booAceptar stays
        // false and colDatosGuardados stays empty.
        EXPECT_EQ(prompts.messageCount(), 1);
        EXPECT_EQ(prompts.last().style, Msg::Exclamation);
        EXPECT_EQ(QApplication::focusWidget(), d.f.cbo[0]);
        EXPECT_FALSE(d.f.booAceptar);
        EXPECT_TRUE(d.f.isVisible());
        EXPECT_EQ(d.f.colDatosGuardados->count(), 0);
    }
}

// Enter on the year list moves on to the period list before the keys typed
// after it are read, however fast they came: the arrows choose the period
// and leave the year alone.
TEST(F_PERIODO, LasFlechasTrasIntroEligenElPeriodo) {
    Programa p;
    FakePrompts prompts;
    Dialogo d(NuevoConjunto(Declarante(kNif)), true);
    F_PERIODO& f = d.f;
    // The queued keys only reach the focused widget once the window is really active, so the test
    // waits for that.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.cbo[1]->setFocus();
    f.cbo[1]->setCurrentIndex(2);
    ASSERT_EQ(f.cbo[0]->currentIndex(), -1);
    // Return and two Down presses are delivered together. Return must move the focus to cbo[0]
    // before the arrows are read. The two Downs then move the period from none to "1" and then to
    // "2", and the year stays 2007.
    ASSERT_TRUE(TeclasEnCola(&f).tecla(Qt::Key_Return).tecla(Qt::Key_Down).tecla(Qt::Key_Down).entregar());
    EXPECT_EQ(f.cbo[1]->currentText(), QStringLiteral("2007"));
    EXPECT_EQ(f.strPeriodo(), QStringLiteral("2"));
    EXPECT_EQ(QApplication::focusWidget(), f.cbo[0]);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(F_PERIODO, CancelarEscYCierreNoDevuelvenNada) {
    Programa p;
    // forma 0 presses Cmd[1], 1 sends Escape and 2 calls close(). All three must leave without
    // accepting.
    for (int forma = 0; forma < 3; ++forma) {
        FakePrompts prompts;
        Dialogo d(NuevoConjunto(Declarante(kNif)), true);
        F_PERIODO& f = d.f;
        // A full choice (2005, period "0") is made first, so a missing period cannot be why
        // nothing is handed back.
        f.cbo[1]->setCurrentIndex(0);
        f.cbo[0]->setCurrentIndex(0);
        if (forma == 0) f.Cmd[1]->click();
        if (forma == 1) QTest::keyClick(&f, Qt::Key_Escape);
        if (forma == 2) f.close();
        EXPECT_FALSE(f.isVisible()) << forma;
        EXPECT_FALSE(f.booAceptar) << forma;
        EXPECT_EQ(f.colDatosGuardados->count(), 0) << forma;
    }
}

// A stored annual 2005 return is titled "Declaración anual", hides pnl[1], offers 2005 and 2006,
// and has "0" preselected.
TEST(F_PERIODO, GuardadaSeRecargaYNuncaSeDevuelveIncompleta) {
    Programa p;
    FakePrompts prompts;
    const DataSetPtr datos = ConjuntoGuardado(Declarante(kNif), 2005, "0");
    Dialogo d(datos, false);
    F_PERIODO& f = d.f;
    EXPECT_EQ(f.lblTitulo[0]->text(), QStringLiteral("Declaración anual"));
    EXPECT_FALSE(f.pnl[1]->isVisible());
    EXPECT_EQ(entradas(f.cbo[1]), (QStringList{"2005", "2006"}));
    EXPECT_EQ(f.cbo[1]->currentText(), QStringLiteral("2005"));
    EXPECT_EQ(entradas(f.cbo[0], true), (QStringList{"0"}));
    EXPECT_EQ(f.cbo[0]->currentIndex(), 0);

    // The stored return cannot be loaded afresh: told, the dialog stays, nothing handed back.
    int cargas = 0;
    bool cargar = false;
    // recargar receives an empty set to fill, the declarant and the current DECLARACION object,
    // the same object datos holds. While cargar is false it reports a failed load. Otherwise it
    // fills the set with the declarant and a copy of DECLARACION.
    f.recargar = [&](DataSet& nuevo, const DataObjectPtr& declarante, const DataObjectPtr& declaracion) {
        ++cargas;
        EXPECT_EQ(declaracion, datos->object("DECLARACION"));
        if (!cargar) return false;
        nuevo.addObject(declarante, QStringLiteral("DECLARANTE"));
        nuevo.addObject(declaracion->copy(), QStringLiteral("DECLARACION"));
        return true;
    };
    // A failed reload is called once and shows the message. The dialog stays open and hands
    // nothing back.
    prompts.expectMessage(QStringLiteral("No se ha podido cargar la declaración"));
    f.Cmd[0]->click();
    EXPECT_EQ(cargas, 1);
    EXPECT_FALSE(f.booAceptar);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.colDatosGuardados->count(), 0);

    // Moved to 2006: the fresh set carries the new year and the year's dates.
    cargar = true;
    // After moving to 2006 the accepted set is the fresh one, not datos. Only the copy got the new
    // year and dates, so datos still reads 2005.
    f.cbo[1]->setCurrentIndex(1);
    f.Cmd[0]->click();
    ASSERT_TRUE(f.booAceptar);
    EXPECT_NE(f.colDatosGuardados, datos);
    EXPECT_EQ(f.colDatos, datos);
    const DataSet& r = *f.colDatosGuardados;
    EXPECT_EQ(Campo(r, "DECLARACION", "EJERCICIO"), QStringLiteral("2006"));
    EXPECT_EQ(Campo(r, "DECLARACION", "PERIODO"), QStringLiteral("0"));
    EXPECT_EQ(Campo(r, "DECLARACION", "FEC_INI"), QStringLiteral("1/1/2006"));
    EXPECT_EQ(Campo(r, "DECLARACION", "FEC_FIN"), QStringLiteral("31/12/2006"));
    EXPECT_EQ(Campo(*datos, "DECLARACION", "EJERCICIO"), QStringLiteral("2005"));
}

// A stored monthly 2007 return in language "E": its title is in that language, only 2007 is
// offered, and the stored "F" is preselected and shown by its text in that language.
TEST(F_PERIODO, GuardadaPeriodicaSeQuedaEn2007) {
    Programa p(QStringLiteral("E"));
    FakePrompts prompts;
    Dialogo d(ConjuntoGuardado(Declarante(kNif, "GE"), 2007, "F", "GE"), false, QStringLiteral("E"));
    F_PERIODO& f = d.f;
    EXPECT_EQ(f.lblTitulo[0]->text(), QStringLiteral("Aldian aldiko aitorpena"));
    EXPECT_EQ(entradas(f.cbo[1]), (QStringList{"2007"}));
    EXPECT_EQ(entradas(f.cbo[0], true).size(), 12);
    EXPECT_EQ(f.cbo[0]->currentText(), QStringLiteral("OTSAILA"));
    EXPECT_EQ(prompts.messageCount(), 0);
}
