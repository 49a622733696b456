#pragma once

// The program's INI routines: one value read trimmed (at most 255
// characters), one value written, and the folder of another installed
// program of the family.

#include <QString>

namespace BFG_FINI {

QString strLeerINI(const QString& iniPath, const QString& section, const QString& key,
                   const QString& defaultValue);
void EscribirINI(const QString& iniPath, const QString& section, const QString& key, const QString& value);
// Reads the program's entry of ORV.INI (section "KELDARA") in the Windows
// folder: its folder, or the network folder of that program's INI file when
// it is a network installation; "" when the family file has no entry.
QString strCarpetaRedPrograma(const QString& programCode, const QString& iniFileName);

} // namespace BFG_FINI
