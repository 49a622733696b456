#pragma once

#include "core/ProgramPaths.h"
#include "core/Text.h"

#include <QDateTime>
#include <QFile>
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
// to the printer. The name is taken by creating the file, empty and private
// to the user, only where no file of that name is: two running copies of one
// program folder that print in the same second never take the same name, and
// a taken one gives "-2", "-3", ... after the time. The empty file holds the
// name until the print module puts the whole PDF in its place; a run that
// produced nothing gives it back (soltarFicheroPdfImpresion). Where no file
// can be created (a folder that cannot be written) the name is given untaken,
// and the module says why it cannot write there.
inline QString strFicheroPdfImpresion(const QString& carpetaPrograma, const QString& impresora,
                                      const QDateTime& momento) {
    if (!booImpresionEnPdf(impresora)) return QString();
    const QString base = QStringLiteral("ORVIMP-") + momento.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString ruta = ProgramPaths::join(carpetaPrograma, base + QStringLiteral(".PDF"));
    for (int n = 2;; ++n) {
        QFile f(ruta);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return ruta;
        if (!QFileInfo::exists(ruta)) return ruta;
        ruta = ProgramPaths::join(carpetaPrograma, base + QStringLiteral("-%1.PDF").arg(n));
    }
}

// True when the file at ruta is the name a run took and nothing has been
// put there yet: an empty file.
inline bool booFicheroPdfReservado(const QString& ruta) {
    const QFileInfo info(ruta);
    return info.isFile() && !info.isSymLink() && info.size() == 0;
}

// Gives back the name a run took for its PDF and did not fill: the empty
// file goes; forms the module wrote there stay.
inline void soltarFicheroPdfImpresion(const QString& ruta) {
    if (!ruta.isEmpty() && booFicheroPdfReservado(ruta)) QFile::remove(ruta);
}
