#pragma once

#include <QString>

// Where the program and its files live. Each value has a default taken from
// the running program; tests override them.
namespace ProgramPaths {
QString programFolder();  // folder of the executable
QString executableName(); // file name without extension: "QARNO06"
QString iniPath();        // the one program INI file: program folder + executable name + ".INI"
QString windowsFolder();  // folder of the family INI file ORV.INI
QString systemFolder();   // a folder beside it
QString tempFolder();     // temporary files

void setProgramFolder(const QString& folder);
void setExecutableName(const QString& name);
void setWindowsFolder(const QString& folder);
void setSystemFolder(const QString& folder);
void setTempFolder(const QString& folder);
void resetToDefaults();

// Joins a folder and a name with the platform separator; a stored fragment
// written with "\" is split on both separators.
QString join(const QString& folder, const QString& name);
// Turns "\" written in stored fragments into the platform separator.
QString nativeFragment(const QString& fragment);
} // namespace ProgramPaths
