// The first-run forms and the folder chooser, driven offscreen as a user would.
#include "DialogDriver.h"
#include "QtPrinters.h"
#include "installation/ClsConfInstalacion.h"
#include "installation/F_RED.h"
#include "installation/F_RUTA_BD.h"
#include "installation/F_SELECDIRECT.h"
#include "library/IniFile.h"
#include "support/FakePrompts.h"
#include "support/TestFolders.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Finds a named child of the given type at any depth. A missing child is reported by name as a
// non-fatal failure, and null is returned.
template <class T> T* child(QWidget* form, const char* name) {
    T* w = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Clicks with the left button at the widget's centre, so the click goes through the widget's own
// event handling.
void click(QWidget* form, const char* name) {
    QTest::mouseClick(child<QWidget>(form, name), Qt::LeftButton);
}

// Clears the box first so the typed text replaces any earlier entry; keyClicks sends one key event
// per character.
void typeInto(QWidget* form, const char* name, const QString& text) {
    auto* box = child<QLineEdit>(form, name);
    box->clear();
    QTest::keyClicks(box, text);
}

// Returns the entries of the chooser's folder list in display order.
QStringList listed(const F_SELECDIRECT& dlg) {
    QStringList out;
    for (int i = 0; i < dlg.Dir->count(); ++i)
        out << dlg.Dir->item(i)->text();
    return out;
}

// Exactly one entry must match the text. The entry is scrolled into view before the click, because
// the click lands on its visible rectangle in the viewport.
void clickEntry(F_SELECDIRECT& dlg, const QString& text) {
    const auto items = dlg.Dir->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    dlg.Dir->scrollToItem(items[0]);
    QTest::mouseClick(dlg.Dir->viewport(), Qt::LeftButton, {}, dlg.Dir->visualItemRect(items[0]).center());
}

} // namespace

// Runs the form twice: once keeping the default option and once choosing the network option.
// Escape and close() must both leave the form open, so the button is the only way out, and booRed
// reports the option that was checked.
TEST(FormRed, ChoosesLocalByDefaultAndCannotBeClosedOtherwise) {
    for (bool network : {false, true}) {
        F_RED form;
        DialogDriver driver;
        driver.then("F_RED", [&](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), "Orvandia"); // never the executable's name
            EXPECT_FALSE(w->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
            EXPECT_EQ(child<QLabel>(w, "Label1_0")->text(), "Instalación en Red");
            EXPECT_EQ(child<QLabel>(w, "Lbl")->text(), "Seleccione el tipo de Instalación");
            EXPECT_EQ(child<QRadioButton>(w, "optRed_0")->text(), "Instalación NO de Red");
            EXPECT_EQ(child<QRadioButton>(w, "optRed_1")->text(), "Instalación en Red");
            EXPECT_TRUE(child<QRadioButton>(w, "optRed_0")->isChecked());
            // Neither the Escape key nor close() may dismiss the form, as the visibility check
            // after them shows.
            QTest::keyClick(w, Qt::Key_Escape);
            w->close();
            EXPECT_TRUE(w->isVisible());
            if (network) click(w, "optRed_1");
            EXPECT_EQ(child<QPushButton>(w, "Cmd")->text(), "Continuar");
            click(w, "Cmd");
        });
        // exec() runs the event loop in which the driver's step fires, and it returns once the
        // button closes the form.
        form.exec();
        EXPECT_EQ(form.booRed, network);
    }
}

// Three steps on the same window: a blank path, then two paths that cannot be created, then a
// valid path typed with surrounding spaces and a trailing slash.
TEST(FormRutaBD, AcceptsOnlyAFolderItCanMake) {
    TempProgramFolder folder;
    const QString target = folder.file("x/datos");
    FakePrompts prompts;
    F_RUTA_BD form;
    DialogDriver driver;
    driver
        .then("F_RUTA_BD",
              [&](QWidget* w) {
                  EXPECT_EQ(child<QLabel>(w, "Lbl_1")->text(),
                            "Indique la Carpeta de Red donde el programa ubicará los datos compartidos");
                  EXPECT_EQ(child<QPushButton>(w, "Cmd_0")->text(), "Examinar");
                  EXPECT_EQ(child<QPushButton>(w, "Cmd_1")->text(), "&Aceptar");
                  EXPECT_EQ(child<QPushButton>(w, "Cmd_2")->text(), "&Cancelar");
                  EXPECT_EQ(child<QLineEdit>(w, "Txt_0")->text(), "");
                  // Declared before the click because the box appears during it; a path of only
                  // spaces counts as empty.
                  prompts.expectMessage("Debe especificar la ruta.");
                  typeInto(w, "Txt_0", "   ");
                  click(w, "Cmd_1");
                  EXPECT_EQ(prompts.last().title, "");
                  EXPECT_EQ(prompts.last().style, Msg::Information);
              })
        .then(
            "F_RUTA_BD",
            [&](QWidget* w) {
                prompts.expectMessage("No se ha podido crear la carpeta datos");
                typeInto(w, "Txt_0", "datos"); // relative: it would depend on where the program started
                click(w, "Cmd_1");
                EXPECT_EQ(prompts.last().title, "Buscar Base de Datos");
                // A drive-letter path cannot be created here, and the message shows it without the
                // trailing backslash that was typed.
                prompts.expectMessage("No se ha podido crear la carpeta C:\\DATOS");
                typeInto(w, "Txt_0", "C:\\DATOS\\");
                click(w, "Cmd_1");
            },
            true)
        .then(
            "F_RUTA_BD",
            [&](QWidget* w) {
                // The spaces and the trailing slash are removed before the folder is made, so
                // strRuta equals the target exactly; the missing parent x is created too.
                typeInto(w, "Txt_0", " " + target + "/ ");
                click(w, "Cmd_1");
            },
            true);
    form.exec();
    EXPECT_TRUE(form.booAceptado);
    EXPECT_EQ(form.strRuta, target);
    EXPECT_TRUE(QDir(target).exists());
}

// In the first part, Cancel discards the typed text, leaving strRuta empty and booAceptado false.
// In the second part, Examinar opens the chooser: cancelling it leaves the entry box untouched,
// and selecting puts the open folder, here the home folder, into the box.
TEST(FormRutaBD, CancelAndBrowse) {
    TempProgramFolder folder;
    FakePrompts prompts;
    {
        F_RUTA_BD form;
        DialogDriver driver;
        driver.then("F_RUTA_BD", [&](QWidget* w) {
            typeInto(w, "Txt_0", folder.path());
            click(w, "Cmd_2");
        });
        form.exec();
        EXPECT_FALSE(form.booAceptado);
        EXPECT_EQ(form.strRuta, "");
    }
    F_RUTA_BD form;
    DialogDriver driver;
    driver.then("F_RUTA_BD", [&](QWidget* w) { click(w, "Cmd_0"); })
        .then("F_SELECDIRECT",
              [&](QWidget* w) {
                  // The driver passes the active modal widget, which here is the chooser itself,
                  // so the cast holds.
                  auto* chooser = static_cast<F_SELECDIRECT*>(w);
                  EXPECT_EQ(chooser->windowTitle(), "Seleccionar directorio"); // opened with its defaults
                  EXPECT_EQ(chooser->openFolder(), QDir::homePath());
                  click(w, "Cmd_1"); // cancel keeps the entry box as it was
              })
        .then("F_RUTA_BD",
              [&](QWidget* w) {
                  EXPECT_EQ(child<QLineEdit>(w, "Txt_0")->text(), "");
                  click(w, "Cmd_0");
              })
        .then("F_SELECDIRECT", [&](QWidget* w) { click(w, "Cmd_0"); })
        .then("F_RUTA_BD", [&](QWidget* w) {
            EXPECT_EQ(child<QLineEdit>(w, "Txt_0")->text(), QDir::homePath());
            click(w, "Cmd_2");
        });
    form.exec();
    // Every scripted step must have run; the driver's destructor also reports any step that never
    // started.
    EXPECT_TRUE(driver.finished());
}

// A folder the program's INI file cannot hold is refused before anything is
// made, in the language the dialog is given; the dialog stays open.
TEST(FormRutaBD, RefusesAFolderTheSettingsCannotHold) {
    TempProgramFolder folder;
    // A last name of 260 'd' characters alone makes the path longer than 255.
    const QString larga = folder.file(QString(260, QLatin1Char('d')));
    const QString rara = folder.file(QStringLiteral("datos_ж"));
    const QString buena = folder.file("datos");
    FakePrompts prompts;
    F_RUTA_BD form;
    // Set before exec() so the refusal messages come in Basque.
    form.strIdioma = "E";
    DialogDriver driver;
    driver
        .then("F_RUTA_BD",
              [&](QWidget* w) {
                  prompts.expectMessage("bideak 255 karaktere baino gehiago ditu");
                  typeInto(w, "Txt_0", larga);
                  click(w, "Cmd_1");
                  EXPECT_EQ(prompts.last().title, "Buscar Base de Datos");
                  EXPECT_EQ(prompts.last().style, Msg::Information);
                  prompts.expectMessage("bideak onartzen ez dituen karaktereak ditu (ж)");
                  child<QLineEdit>(w, "Txt_0")->setText(rara); // not a key of the test keyboard
                  click(w, "Cmd_1");
              })
        .then(
            "F_RUTA_BD",
            [&](QWidget* w) {
                // The two refusals leave the form open and not accepted.
                EXPECT_FALSE(form.booAceptado);
                typeInto(w, "Txt_0", buena);
                click(w, "Cmd_1");
            },
            true);
    form.exec();
    EXPECT_TRUE(form.booAceptado);
    EXPECT_EQ(form.strRuta, buena);
    EXPECT_FALSE(QFileInfo::exists(larga));
    EXPECT_FALSE(QFileInfo::exists(rara));
}

// For each language, checks the title, two labels, three buttons and the new-folder input box. The
// code "c" in lower case still gives the Spanish texts.
TEST(FormSelecDirect, TextsInBothLanguages) {
    struct Case {
        const char* idioma;
        QStringList texts; // title, Lbl(0), Lbl(2), Cmd(0..2), input prompt, input title
    } cases[] = {
        {"c",
         {"Seleccionar directorio", "Unidad o carpeta destino:", "Unidades", "Seleccionar", "Cancelar",
          "Crear Carpeta", "Escriba el nombre de la nueva carpeta", "Crear Carpeta"}},
        {"E",
         {"Aukeratu Direktorioa", "Destinoko unitatea edo karpeta:", "Unitateak", "Aukeratu", "Utzi",
          "Sortu Karpeta", "Idatzi karpeta berriaren izena", "Sortu Karpeta"}},
    };
    for (const auto& c : cases) {
        F_SELECDIRECT dlg;
        dlg.strIdioma = c.idioma;
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), c.texts[0]);
        EXPECT_EQ(dlg.Lbl[0]->text(), c.texts[1]);
        EXPECT_EQ(dlg.Lbl[2]->text(), c.texts[2]);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(dlg.Cmd[i]->text(), c.texts[3 + i]);
        FakePrompts prompts;
        // An empty answer to the input box, so pressing Crear Carpeta creates nothing.
        prompts.expectInput(c.texts[6], "");
        QTest::mouseClick(dlg.Cmd[2], Qt::LeftButton);
        EXPECT_EQ(prompts.last().title, c.texts[7]);
    }
}

// The list shows ".." first, then the subfolders by name.
TEST(FormSelecDirect, BrowsesCreatesAndSelects) {
    TempProgramFolder folder;
    QDir().mkpath(folder.file("raiz/b"));
    QDir().mkpath(folder.file("raiz/A"));
    FakePrompts prompts;
    F_SELECDIRECT dlg;
    dlg.strArchivoDefecto = folder.file("raiz");
    dlg.show();
    EXPECT_EQ(dlg.openFolder(), folder.file("raiz"));
    EXPECT_EQ(dlg.DriveListBox->currentText(), "/");
    EXPECT_EQ(listed(dlg), (QStringList{"..", "A", "b"}));
    EXPECT_EQ(dlg.Lbl[1]->toolTip(), folder.file("raiz"));

    clickEntry(dlg, "b"); // one click opens
    EXPECT_EQ(dlg.openFolder(), folder.file("raiz/b"));
    EXPECT_EQ(listed(dlg), QStringList{".."});
    clickEntry(dlg, "..");
    EXPECT_EQ(dlg.openFolder(), folder.file("raiz"));

    // New folder: an empty answer does nothing; names that are not one folder are refused.
    prompts.expectInput("", "");
    QTest::mouseClick(dlg.Cmd[2], Qt::LeftButton);
    // Each name that is not a single folder is refused with a box titled Click Boton, and the open
    // folder stays raiz. Afterwards raiz still has only its two subfolders, and no folder x
    // appeared next to it.
    for (const char* bad : {"x/y", "..", "..\\x", "."}) {
        prompts.expectInput("", bad).expectMessage("No se encuentra la ruta de acceso");
        QTest::mouseClick(dlg.Cmd[2], Qt::LeftButton);
        EXPECT_EQ(prompts.last().title, "Click Boton") << bad;
        EXPECT_EQ(dlg.openFolder(), folder.file("raiz")) << bad;
    }
    EXPECT_EQ(QDir(folder.file("raiz")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
    EXPECT_FALSE(QDir(folder.file("x")).exists());

    // A valid name is created inside the open folder and becomes the open folder.
    prompts.expectInput("", "nueva");
    QTest::mouseClick(dlg.Cmd[2], Qt::LeftButton);
    EXPECT_TRUE(QDir(folder.file("raiz/nueva")).exists());
    EXPECT_EQ(dlg.openFolder(), folder.file("raiz/nueva"));

    // Seleccionar accepts the open folder as strPath.
    QTest::mouseClick(dlg.Cmd[0], Qt::LeftButton);
    EXPECT_TRUE(dlg.booAceptado);
    EXPECT_EQ(dlg.strPath, folder.file("raiz/nueva"));
}

// A drive entry that no longer exists is refused with a message, and the chooser stays at its
// folder with "/" selected in the drive box. Cancelling then clears strPath and hides the dialog.
TEST(FormSelecDirect, CancelAfterBrowsingAndAnUnreadableDrive) {
    TempProgramFolder folder;
    QDir().mkpath(folder.file("raiz/b"));
    FakePrompts prompts;
    F_SELECDIRECT dlg;
    dlg.strArchivoDefecto = folder.file("raiz");
    dlg.show();
    EXPECT_FALSE(dlg.DriveListBox->count() < 2); // home folder and root at least
    EXPECT_EQ(dlg.DriveListBox->itemText(0), QDir::homePath());

    // A volume that went away after the list was made.
    dlg.DriveListBox->addItem(folder.file("gone"));
    prompts.expectMessage("La unidad '" + folder.file("gone") + "' no está disponible.");
    // The test expects the drive change to be handled during this call, so the message has already
    // been recorded by the next line.
    dlg.DriveListBox->setCurrentIndex(dlg.DriveListBox->count() - 1);
    EXPECT_EQ(prompts.last().title, "Drive Change ");
    EXPECT_EQ(dlg.openFolder(), folder.file("raiz"));
    EXPECT_EQ(dlg.DriveListBox->currentText(), "/");

    clickEntry(dlg, "b");
    QTest::mouseClick(dlg.Cmd[1], Qt::LeftButton);
    EXPECT_FALSE(dlg.booAceptado);
    EXPECT_EQ(dlg.strPath, "");
    EXPECT_FALSE(dlg.isVisible());
}

// shortenPath replaces folder names after the leading separator with "../", one at a time from the
// front, until the predicate accepts the string or only the last name is left. With width 20, it
// drops home, ana and datos to give 18 characters; dropping only two would leave 21.
TEST(FormSelecDirect, ShortensLongPathsKeepingFrontAndLastName) {
    // Builds a predicate that accepts strings of at most k characters, in place of a width check.
    auto upTo = [](int k) { return [k](const QString& s) { return s.size() <= k; }; };
    struct Case {
        QString path;
        int width;
        QString shown;
    } cases[] = {
        {"/home/ana/datos/iva/2007", 100, "/home/ana/datos/iva/2007"}, // fits already
        {"/home/ana/datos/iva/2007", 22, "/../ana/datos/iva/2007"},
        {"/home/ana/datos/iva/2007", 20, "/../../../iva/2007"}, // each dropped level adds "../"
        {"/home/ana/datos/iva/2007", 3, "/../../../../2007"},   // the last name always stays
        {"/a/b/c/d", 3, "/../../../d"},                         // one-letter names grow, and it still ends
        {"sin-separador", 3, "sin-separador"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortenPath(c.path, upTo(c.width)), c.shown) << c.path.toStdString();
}

// Drives the real forms: network, cancel on the folder form, network again on a new form, then a
// folder typed with a trailing slash. The folder is created, both databases are copied there, and
// CarpetaRed is stored without the slash.
TEST(FormsEndToEnd, TheFirstRunDialogueInstallsIntoTheFolderTyped) {
    TempProgramFolder program;
    program.copyFromBuild("QARNOW06.MDB");
    program.copyFromBuild("QARNON06.MDB");
    const QString target = program.file("compartido/iva");
    FakePrompts prompts;
    ClsConfInstalacion conf; // the real forms
    conf.AgregarArchivosRed(program.file("QARNOW06.MDB"));
    conf.AgregarArchivosRed(program.file("QARNON06.MDB"));
    conf.strFicheroIni = program.iniPath();
    DialogDriver driver;
    // The comma operator runs both clicks in order within one expression.
    driver.then("F_RED", [&](QWidget* w) { click(w, "optRed_1"), click(w, "Cmd"); })
        .then("F_RUTA_BD", [&](QWidget* w) { click(w, "Cmd_2"); })
        .then("F_RED",
              [&](QWidget* w) {
                  EXPECT_TRUE(child<QRadioButton>(w, "optRed_0")->isChecked()); // a new form every time
                  click(w, "optRed_1"), click(w, "Cmd");
              })
        .then("F_RUTA_BD", [&](QWidget* w) {
            typeInto(w, "Txt_0", target + "/");
            click(w, "Cmd_1");
        });
    EXPECT_TRUE(conf.booCompletarInstalacion());
    EXPECT_TRUE(conf.booPrimerPuesto());
    EXPECT_TRUE(QFile::exists(target + "/QARNOW06.MDB"));
    EXPECT_TRUE(QFile::exists(target + "/QARNON06.MDB"));
    EXPECT_EQ(IniFile::read(conf.strFicheroIni, "Instalacion", "CarpetaRed"), target);
    EXPECT_EQ(conf.strCarpetaTrabajo(), target);
}
