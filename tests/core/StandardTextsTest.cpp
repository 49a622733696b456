// Qt's own dialogs speak the program's language: the real dialogs of the
// prompts, inspected while they are open, in both languages.
#include "core/StandardTexts.h"
#include "library/QtPrompts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs look on the modal dialog that open shows, then closes it.
template <typename T>
void inspeccionar(const std::function<void()>& open, const std::function<void(T*)>& look) {
    // Stays false if no modal widget of type T was active when the timer fired.
    bool visto = false;
    // A zero-delay timer only fires once an event loop runs, and here that is the dialog's own
    // modal loop started by open, so look sees the dialog while it is showing.
    QTimer::singleShot(0, [&] {
        auto* dialogo = qobject_cast<T*>(QApplication::activeModalWidget());
        if (dialogo) {
            visto = true;
            look(dialogo);
            // Rejecting ends the modal loop, so that open returns and the test goes on.
            dialogo->reject();
        }
    });
    open();
    EXPECT_TRUE(visto) << "no dialog of the expected kind opened";
}

// Collects the texts of the buttons in every QDialogButtonBox below w, box by box.
QStringList textosBotones(QWidget* w) {
    QStringList textos;
    for (auto* caja : w->findChildren<QDialogButtonBox*>())
        for (auto* b : caja->buttons())
            textos << b->text();
    return textos;
}

// Holds the expected Qt dialog texts for one language code.
struct Idioma {
    const char* codigo;
    QStringList lista;     // the pick list's buttons
    QStringList siNo;      // a Yes/No box
    QString guardar;       // the save dialog's accept button
    QString nombre;        // its file name label
    QString elegirCarpeta; // the folder chooser's accept button
    QString buscarEn;      // its "look in" label
};

const Idioma kIdiomas[] = {
    {"C",
     {"Aceptar", "Cancelar"},
     {"Sí", "No"},
     "&Guardar",
     "&Nombre de fichero:",
     "&Seleccionar",
     "Ver en:"},
    {"E", {"Onartu", "Utzi"}, {"Bai", "Ez"}, "&Gorde", "Fitxategi-&izena:", "&Hautatu", "Begiratu hemen:"},
};

// The temporary folder gives the file and folder dialogs a real starting place.
TEST(StandardTexts, StandardDialogsSpeakTheProgramsLanguageAndFollowItsChanges) {
    QTemporaryDir carpeta;
    QtPrompts prompts;
    // Twice over, so that each language is also reached from the other.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (const Idioma& idioma : kIdiomas) {
            SCOPED_TRACE(idioma.codigo);
            // The code is set and then read back, so the stored language is checked before any
            // dialog is opened.
            setStandardTextsLanguage(QString::fromLatin1(idioma.codigo));
            EXPECT_EQ(standardTextsLanguage(), QString::fromLatin1(idioma.codigo));

            // The pick list is inspected as a plain QDialog, so only its button box texts matter.
            inspeccionar<QDialog>(
                [&] {
                    prompts.chooseFromList(QStringLiteral("Siglas"), {"A", "B"}, 0);
                },
                [&](QDialog* d) { EXPECT_EQ(textosBotones(d), idioma.lista); });
            // Asking with style 4 + 32 must give a box whose buttons read, in order, the
            // language's Yes and No.
            inspeccionar<QMessageBox>(
                [&] { prompts.message(QStringLiteral("?"), 4 + 32, QStringLiteral("T")); },
                [&](QMessageBox* m) {
                    QStringList textos;
                    for (auto* b : m->buttons())
                        textos << b->text();
                    EXPECT_EQ(textos, idioma.siNo);
                });
            inspeccionar<QFileDialog>(
                [&] {
                    prompts.saveFile(QStringLiteral("T"), carpeta.filePath("a.pdf"),
                                     QStringLiteral("PDF (*.pdf)"));
                },
                [&](QFileDialog* f) {
                    // The check uses contains because the file dialog has buttons besides accept.
                    // On failure, the joined list shows what was there.
                    EXPECT_TRUE(textosBotones(f).contains(idioma.guardar))
                        << textosBotones(f).join('|').toStdString();
                    // The label is found by its Qt object name, so this checks the text Qt puts on
                    // its own widget.
                    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text(), idioma.nombre);
                });
            inspeccionar<QFileDialog>(
                [&] { prompts.chooseFolder(QStringLiteral("T"), carpeta.path()); },
                [&](QFileDialog* f) {
                    EXPECT_TRUE(textosBotones(f).contains(idioma.elegirCarpeta))
                        << textosBotones(f).join('|').toStdString();
                    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lookInLabel"))->text(), idioma.buscarEn);
                });
        }
    }
    // The loop ends on "E", so Spanish is set back for the tests that follow.
    setStandardTextsLanguage(QStringLiteral("C"));
}

TEST(StandardTexts, AnyCodeButEIsSpanish) {
    // Codes are case-sensitive: "e" and "c" both end as "C", just like an empty or unknown code.
    for (const char* codigo : {"", "c", "X", "e"}) {
        setStandardTextsLanguage(QString::fromLatin1(codigo));
        EXPECT_EQ(standardTextsLanguage(), QStringLiteral("C")) << codigo;
    }
    setStandardTextsLanguage(QStringLiteral("E"));
    // A button box made directly, outside the prompts, also takes the language.
    QDialogButtonBox botones(QDialogButtonBox::Ok);
    EXPECT_EQ(botones.button(QDialogButtonBox::Ok)->text(), QStringLiteral("Onartu"));
    setStandardTextsLanguage(QStringLiteral("C"));
}

} // namespace
