#pragma once

// Paths, folders and files. Paths are joined with the platform separator;
// fragments stored with "\" are split on both "/" and "\". A path is opened
// as it is given: nothing here changes its case.

#include <QString>

namespace BFG_FIC {

QString strComponerRuta(const QString& folder, const QString& fileName);
// The folder part up to and including the last separator; "" when there is none.
QString strExtraerRuta(const QString& path);
// The part after the last separator; the whole trimmed path when there is none.
QString strExtraerFichero(const QString& path);
// There are no short names on this platform: the path itself when it
// exists, "" otherwise.
QString strRutaCorta(const QString& path);
// The configured folder of the family INI file and the one beside it,
// without a final separator.
QString strDirectorioWindows();
QString strDirectorioSystem();
bool booExisteFichero(const QString& path);
bool booEsDirectorio(const QString& path);
// Makes the file writable again (the counterpart of clearing read-only, hidden and system).
bool booQuitarAtributos(const QString& path);
bool booBorrarFichero(const QString& path);
// Copies, replacing an existing target; a failure is shown with both paths.
bool booCopiarFichero(const QString& source, const QString& target);
void CrearDirectorio(const QString& path);
void CrearCarpeta(const QString& path);
bool booCrearDirectorio(const QString& path);
// Makes every missing folder of the path from the root down; folders made
// before a failure stay.
bool booCrearRuta(const QString& path);

} // namespace BFG_FIC
