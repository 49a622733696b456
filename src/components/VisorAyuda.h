#pragma once

#include <QString>
#include <memory>

// The help viewer: shows one of the program's help documents at a bookmark.
// A document ("IVA", "Normativa") exists once per language in the help
// folder; the window it opens stays after the viewer itself is released.
class VisorAyuda {
public:
    virtual ~VisorAyuda() = default;

    // The folder of the help documents (the program folder's "_HTML").
    QString strCarpetaAyuda;

    // Shows the document in the language ("E" Basque, any other code
    // Spanish) at the bookmark ("" for its beginning). strTipo is the kind of
    // the documents, which is also their extension ("HTML"). A document that
    // cannot be found is a RuntimeError naming the file.
    virtual void MostrarDocumento(const QString& strDocumento, const QString& strIdioma,
                                  const QString& strMarcador, const QString& strTipo) = 0;
};
using VisorAyudaPtr = std::shared_ptr<VisorAyuda>;

// A new help viewer (short-lived: one per use).
std::unique_ptr<VisorAyuda> nuevoVisorAyuda();
