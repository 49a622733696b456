#pragma once

#include "components/VisorAyuda.h"

#include <QString>

class QTextBrowser;
class QWidget;

// Our help viewer: the HTML documents of the help folder, named document +
// "_" + language + "." + kind ("IVA_C.HTML", "NORMATIVA_E.HTML"), shown in a
// window of the program at the bookmark. The window belongs to the window
// the user is working in (a modal page stays usable beside it) and is
// reused by later calls from there.
class VisorAyudaHtml : public VisorAyuda {
public:
    void MostrarDocumento(const QString& strDocumento, const QString& strIdioma, const QString& strMarcador,
                          const QString& strTipo) override;

    // The file that shows a document in a language; the Spanish one when the
    // folder has none in that language. Throws when neither exists or a
    // name is not a plain file-name part.
    static QString strFicheroDocumento(const QString& strCarpeta, const QString& strDocumento,
                                       const QString& strIdioma, const QString& strTipo);

    // The help window that belongs to a window (a top-level one for
    // nullptr), or nullptr when none is open.
    static QTextBrowser* navegadorAbierto(QWidget* propietario);

private:
    // Scrolls the bookmark's section to the top of the window.
    static void LlevarArriba(QTextBrowser* navegador, const QString& marcador);
};
