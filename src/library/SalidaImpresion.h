#pragma once

#include "core/ProgramPaths.h"
#include "core/Text.h"

#include <QPrinterInfo>
#include <QString>

// Where the print module puts the forms of a printed filing: on the printer
// chosen when it is set up on this computer, otherwise in the PDF file
// "ORVIMP.PDF" of the program folder. The filing run and the module read the
// same rule.
inline const QString kFicheroPdf = QStringLiteral("ORVIMP.PDF");

// The PDF file a print on that printer writes; "" when it goes to the printer.
inline QString strFicheroPdfImpresion(const QString& carpetaPrograma, const QString& impresora) {
    if (!trimBlanks(impresora).isEmpty() && !QPrinterInfo::printerInfo(impresora).isNull()) return QString();
    return ProgramPaths::join(carpetaPrograma, kFicheroPdf);
}
