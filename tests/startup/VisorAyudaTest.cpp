// The help viewer over the documents of a help folder.
#include "components/impl/VisorAyudaHtml.h"
#include "core/Database.h"
#include "core/RuntimeError.h"
#include "support/FakePrompts.h"
#include "support/TestFolders.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// A temporary help folder holding its own copies of three of the program's help documents, so each
// test gets a fresh folder that QTemporaryDir removes with it.
struct CarpetaAyuda {
    CarpetaAyuda() {
        for (const char* f : {"IVA_C.HTML", "IVA_E.HTML", "NORMATIVA_C.HTML"})
            QFile::copy(buildProgramPath(QStringLiteral("_HTML/")) + QString::fromLatin1(f),
                        ruta(QString::fromLatin1(f)));
    }
    // Full path of a file name inside the temporary folder; the tests compare the viewer's paths
    // and URLs against it.
    QString ruta(const QString& f) const { return dir.filePath(f); }
    QTemporaryDir dir;
};

// Where the bookmark's text begins in the document, in pixels from its top.
int posicionMarcador(QTextBrowser& navegador, const char* marcador) {
    // Walks each block and each fragment in it. The first fragment whose character format names
    // the bookmark as an anchor gives the top of its block in document pixels, which is the scroll
    // bar value when that bookmark sits at the top of the window.
    QTextDocument* doc = navegador.document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(QString::fromLatin1(marcador)))
                return static_cast<int>(doc->documentLayout()->blockBoundingRect(b).top());
    // -1 never equals a scroll bar value, so the caller's comparison fails as well as this one.
    ADD_FAILURE() << "no bookmark " << marcador;
    return -1;
}

} // namespace

TEST(VisorAyuda, EachDocumentHasAFilePerLanguage) {
    CarpetaAyuda c;
    struct Caso {
        const char *documento, *idioma, *fichero;
    };
    // Case by case, the name is matched without regard to case and a language with no file of its
    // own falls back to the _C file: "iva" with "x" resolves to IVA_C.HTML, and "Normativa" with
    // "E" to NORMATIVA_C.HTML because no NORMATIVA_E.HTML was copied.
    for (const Caso& caso : {Caso{"IVA", "C", "IVA_C.HTML"}, Caso{"IVA", "E", "IVA_E.HTML"},
                             Caso{"iva", "x", "IVA_C.HTML"}, Caso{"Normativa", "C", "NORMATIVA_C.HTML"},
                             // A language without its own document shows the Spanish one.
                             Caso{"Normativa", "E", "NORMATIVA_C.HTML"}}) {
        EXPECT_EQ(VisorAyudaHtml::strFicheroDocumento(c.dir.path(), QString::fromLatin1(caso.documento),
                                                      QString::fromLatin1(caso.idioma),
                                                      QStringLiteral("HTML")),
                  c.ruta(QString::fromLatin1(caso.fichero)))
            << caso.documento << " " << caso.idioma;
    }
    // Unknown documents, and names that would lead outside the help folder, are refused.
    for (const char* documento : {"Otro", "../IVA", "", "IVA_C.HTML"})
        EXPECT_THROW(VisorAyudaHtml::strFicheroDocumento(c.dir.path(), QString::fromLatin1(documento),
                                                         QStringLiteral("C"), QStringLiteral("HTML")),
                     RuntimeError)
            << documento;
}

TEST(VisorAyuda, ShowsTheDocumentAtItsBookmarkAndReusesItsWindow) {
    CarpetaAyuda c;
    FakePrompts prompts;
    auto visor = nuevoVisorAyuda();
    visor->strCarpetaAyuda = c.dir.path();
    visor->MostrarDocumento(QStringLiteral("IVA"), QStringLiteral("E"), QStringLiteral("RESULTADO"),
                            QStringLiteral("HTML"));
    // The viewer's browser is looked up through the window that is active right after the call.
    QTextBrowser* navegador = VisorAyudaHtml::navegadorAbierto(QApplication::activeWindow());
    ASSERT_NE(navegador, nullptr);
    QUrl esperada = QUrl::fromLocalFile(c.ruta(QStringLiteral("IVA_E.HTML")));
    // The bookmark travels as the URL's fragment, so the whole source, path and fragment, is
    // compared.
    esperada.setFragment(QStringLiteral("RESULTADO"));
    EXPECT_EQ(navegador->source(), esperada);
    EXPECT_TRUE(navegador->window()->isVisible());
    EXPECT_FALSE(navegador->window()->windowTitle().isEmpty());
    // Each section opens at the top of the window, the last ones too.
    for (const char* seccion : {"PERIODO", "RESULTADO", "PAN_FACT", "ACT3"}) {
        visor->MostrarDocumento(QStringLiteral("IVA"), QStringLiteral("C"), QString::fromLatin1(seccion),
                                QStringLiteral("HTML"));
        // The scroll bar must match the bookmark's block top exactly, not merely bring it into
        // view.
        EXPECT_EQ(navegador->verticalScrollBar()->value(), posicionMarcador(*navegador, seccion)) << seccion;
        // Rules out a match where both sides are 0 because nothing scrolled.
        EXPECT_GT(navegador->verticalScrollBar()->value(), 0) << seccion;
    }

    // A second call, from another viewer, goes to the same window.
    auto otro = nuevoVisorAyuda();
    otro->strCarpetaAyuda = c.dir.path();
    // Checked through the first browser pointer, so a second window opening instead would leave
    // this source unchanged and fail.
    otro->MostrarDocumento(QStringLiteral("Normativa"), QStringLiteral("C"), QString(),
                           QStringLiteral("HTML"));
    EXPECT_EQ(navegador->source(), QUrl::fromLocalFile(c.ruta(QStringLiteral("NORMATIVA_C.HTML"))));

    // Links inside the help folder are followed; other addresses go to the desktop.
    prompts.expectAddress(QStringLiteral("https://example.org/ley"));
    // A relative link is resolved against the current source in the help folder and followed in
    // the same browser.
    emit navegador->anchorClicked(QUrl(QStringLiteral("IVA_C.HTML#PERIODO")));
    EXPECT_EQ(navegador->source().fileName(), QStringLiteral("IVA_C.HTML"));
    // The external address goes to the prompts' openAddress, which the script above expects; the
    // browser keeps its page, and FakePrompts fails at destruction if the address never arrived.
    emit navegador->anchorClicked(QUrl(QStringLiteral("https://example.org/ley")));
    EXPECT_EQ(navegador->source().fileName(), QStringLiteral("IVA_C.HTML"));
    // A bookmark that is not a plain name is refused.
    EXPECT_THROW(otro->MostrarDocumento(QStringLiteral("IVA"), QStringLiteral("C"), QStringLiteral("a\"b"),
                                        QStringLiteral("HTML")),
                 RuntimeError);
    // Deleting the window closes it, so the next test does not find this one already open.
    delete navegador->window();
}

TEST(VisorAyuda, AModalScreenKeepsItsHelpBesideIt) {
    CarpetaAyuda c;
    QDialog pagina;
    pagina.setModal(true);
    pagina.show();
    // Precondition: the page really is the modal widget, otherwise the test would prove nothing
    // about modality.
    ASSERT_EQ(QApplication::activeModalWidget(), &pagina);
    auto visor = nuevoVisorAyuda();
    visor->strCarpetaAyuda = c.dir.path();
    visor->MostrarDocumento(QStringLiteral("IVA"), QStringLiteral("C"), QStringLiteral("AJUSTES"),
                            QStringLiteral("HTML"));
    // The help window belongs to the page, so the page's modality does not block it.
    QTextBrowser* navegador = VisorAyudaHtml::navegadorAbierto(&pagina);
    ASSERT_NE(navegador, nullptr);
    // The help window is looked up as the page's own and must not itself be modal.
    EXPECT_FALSE(navegador->window()->isModal());
    EXPECT_TRUE(pagina.isVisible());
    EXPECT_EQ(navegador->source().fragment(), QStringLiteral("AJUSTES"));
}

// The help of each list names the buttons the list has, in each language.
TEST(VisorAyuda, TheListsHelpNamesTheListsButtons) {
    // The reference database supplies each screen's button captions in both language columns.
    Database referencia;
    referencia.open(buildProgramPath(QStringLiteral("QARNOR06.MDB")), Database::OpenMode::ReadOnly);
    for (const auto& [pantalla, seccion] :
         {std::pair{"F_DECLARANTE_LISTA", "LISDEC"}, std::pair{"F_DECLARACION_LISTA", "LISDECS"}}) {
        for (const auto& [columna, fichero] :
             {std::pair{"TXT_CAS", "IVA_C.HTML"}, std::pair{"TXT_EUS", "IVA_E.HTML"}}) {
            SCOPED_TRACE(std::string(pantalla) + " " + fichero);
            QFile f(buildProgramPath(QStringLiteral("_HTML/")) + QString::fromLatin1(fichero));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(f.readAll());
            // The section starts where its anchor's name attribute appears and runs up to the next
            // <h2 heading.
            const qsizetype inicio = html.indexOf(QStringLiteral("name=\"%1\"").arg(QLatin1String(seccion)));
            ASSERT_GE(inicio, 0);
            const QString texto = html.mid(inicio, html.indexOf(QStringLiteral("<h2"), inicio) - inicio);
            // Rows with CONTROL 'Cmd' of this screen, in the column of the file's language,
            // excluding those with INDICE 4.
            const QueryResult botones = referencia.query(
                QStringLiteral(
                    "SELECT %1 FROM PANTALLA_TEXTOS WHERE PANTALLA = ? AND CONTROL = 'Cmd' AND INDICE <> 4")
                    .arg(QLatin1String(columna)),
                {Value(QString::fromLatin1(pantalla))});
            ASSERT_FALSE(botones.rows.empty());
            for (const auto& fila : botones.rows) {
                // '&' marks a caption's shortcut letter and does not appear in the help text, so
                // it is stripped before the search.
                const QString boton = fila[0].toText().remove(QLatin1Char('&'));
                EXPECT_TRUE(texto.contains(boton)) << boton.toStdString();
            }
        }
    }
}
