#pragma once

#include "LectorDatos.h"
#include "library/SalidaImpresion.h"

#include <QString>
#include <QStringList>

class GestorFicherosBD;

// The print module's run. Its one argument is the parameter file, an INI
// file whose section "Parametros" names the data file and the error file
// and says what to produce: the Internet file ("FICHEROINTERNET" not empty)
// or the printed forms, on the printer "IMPRESORA" or, where no such
// printer is set up, in the PDF file "FICHEROPDF" (one of the run's own in
// the program folder, named by the run's date and time when the key is
// missing). An existing file is never replaced: an empty file of that name
// is the name the run took for its forms, and gives way to the whole PDF.
struct ParametrosModulo {
    QString strFicheroDatos;
    QString strFicheroErrores;
    QString strFicheroInternet;
    QString strCopiasInteresado;
    QString strCopiasAdministracion;
    QString strImpresora;
    QString strFicheroPdf;
    QString strOrv;
    QString strIdioma; // "C" or "E": the language of the module's texts
    QString strTipoOrigen;
    bool booPrevisualizar = false;
};

// Reads the parameter file; False, with the reason in the language asked,
// when it cannot be read or lacks the data or error file.
bool booLeerParametros(const QString& ruta, ParametrosModulo& p, QString& motivo);

// The whole run. args are the arguments after the program's name;
// carpetaPrograma holds QARNOR06.MDB (and receives the PDF). Returns the
// exit code: 0 when the run was processed (its findings, grave ones too, are
// in the error file), non-zero when it could not run; the reason is then
// written to standard error. A print that produced nothing (the preview
// closed without printing, no copies asked, a printer or PDF that did not
// end well) is a grave finding; the PDF is written under a temporary name
// and takes its own name only once it is whole, and only where no file of
// that name is but the empty one that holds the name (any other file there
// is a grave finding, and stays as it was).
int intEjecutarModulo(const QStringList& args, const QString& carpetaPrograma);
