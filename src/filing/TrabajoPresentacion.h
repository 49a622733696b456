#pragma once

#include <QString>

// The working files of a filing run (data, parameter and error files) live
// in a folder of the running program's own, inside the user's private
// temporary folder: the parameter file names them for the print module in
// Windows-1252, so the folder must be a path that code page can write. When
// the temporary folder's path cannot, the program folder's "TEMP" folder
// serves; when neither can, the run is refused with the reason.

// The folder of this program's runs, created private when missing. Throws
// RuntimeError with the reason in the language when no folder can serve.
QString strCarpetaTrabajoPresentacion(const QString& strIdioma);

// Removes the working folders of runs whose program is no longer running
// (a copy that was killed or crashed during a filing), and the empty PDF
// names and the print module's working files that such runs left in the
// program folder; what running copies hold is left alone. Failures are
// ignored: nothing here is the user's data.
void LimpiarPresentacionesInterrumpidas();
