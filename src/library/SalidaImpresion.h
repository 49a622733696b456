#pragma once

#include "core/ProgramPaths.h"
#include "core/Text.h"

#include <QDateTime>
#include <QFileInfo>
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

// The PDF file of a run started at momento on that printer; "" when it goes
// to the printer. Unique within the folder: a file of that name already
// there (a run in the same second) gives "-2", "-3", ... after the time.
inline QString strFicheroPdfImpresion(const QString& carpetaPrograma, const QString& impresora,
                                      const QDateTime& momento) {
    if (!booImpresionEnPdf(impresora)) return QString();
    const QString base = QStringLiteral("ORVIMP-") + momento.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString ruta = ProgramPaths::join(carpetaPrograma, base + QStringLiteral(".PDF"));
    for (int n = 2; QFileInfo::exists(ruta); ++n)
        ruta = ProgramPaths::join(carpetaPrograma, base + QStringLiteral("-%1.PDF").arg(n));
    return ruta;
}
