#pragma once

#include "FicheroRetenido.h"
#include "core/Text.h"

#include <QDateTime>
#include <QPrinterInfo>
#include <QString>

// Where the print module puts the forms of a printed filing: on the printer
// chosen when it is set up on this computer, otherwise in a PDF file of the
// program folder named by the run's date and time, "ORVIMP-20071015-103012.PDF",
// so that no run ever touches an earlier run's forms. The filing run names
// the file and hands the name to the module in the parameter file (key
// "FICHEROPDF"); a module started without it names the file by the same rule.
inline const QString kClaveFicheroPdf = QStringLiteral("FICHEROPDF");

// True when a print on that printer goes to a PDF file.
inline bool booImpresionEnPdf(const QString& impresora) {
    return trimBlanks(impresora).isEmpty() || QPrinterInfo::printerInfo(impresora).isNull();
}

// The PDF file of a run started at momento on that printer, held from now
// on; its name is "" when the print goes to the printer (the first form
// takes the PDF's name whatever the printer). The name is taken
// by creating the file: two running copies of one program folder that print
// in the same second never take the same name, and a taken one gives "-2",
// "-3", ... after the time. The empty file holds the name until the print
// module puts the whole PDF in its place; giving it back (soltar, or the end
// of the object) removes it only while it is still empty. Where no file can
// be created (a folder that cannot be written) the name is given untaken,
// and the module says why it cannot write there.
FicheroRetenido reservarPdfImpresion(const QString& carpetaPrograma, const QDateTime& momento);
inline FicheroRetenido reservarPdfImpresion(const QString& carpetaPrograma, const QString& impresora,
                                            const QDateTime& momento) {
    if (!booImpresionEnPdf(impresora)) return FicheroRetenido();
    return reservarPdfImpresion(carpetaPrograma, momento);
}

// The print module's working file for a PDF being written, in the PDF's
// folder: "ORVIMP-xxxxxx.tmp", held, removed when given back unless it took
// the PDF's name meanwhile. No name when none can be created.
FicheroRetenido tomarTemporalImpresion(const QString& carpeta);

// Holds, for as long as the object lives, the file a run named for its PDF
// while the print module works on it, so that no start removes it when the
// run that took it ended meanwhile. Nothing when there is no such file.
LockedFile retenerPdfAjeno(const QString& ruta);

// True when the file at ruta is the name a run took and nothing has been
// put there yet: an empty file.
bool booFicheroPdfReservado(const QString& ruta);

// Removes from the folder what runs that ended without giving their files
// back left there: an empty "ORVIMP-*.PDF" and an "ORVIMP-*.tmp" that no
// running copy holds. Forms (a PDF with something in it), a file another
// copy holds, or one this user cannot lock are left alone.
void LimpiarImpresionesInterrumpidas(const QString& carpeta);
