#pragma once

// INI values by folder and file name, program launching, Enter as Tab and
// the version in a window's caption.

#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

namespace B_Utilidades_Comun {

// INI files. strLeerValorINI returns at most 1023 characters, untrimmed.
QString strLeerValorINI(const QString& folder, const QString& fileName, const QString& section,
                        const QString& key, const QString& defaultValue);
void EscribirValorINI(const QString& folder, const QString& fileName, const QString& section,
                      const QString& key, const QString& value);
void EscribirValorINIFichero(const QString& iniPath, const QString& section, const QString& key,
                             const QString& value);
// "($WINDIR)" (any case) stands for the Windows folder, an empty folder for
// the current one.
QString vntRutaINI(const QString& folder, const QString& fileName);
QString strCarpetaWindows();
QString strIzquierdaBuffer(const QString& text, std::int32_t length);

// Starts a program with its arguments, never through a shell. With wait the
// caller is blocked, without time limit, until the program has ended. An
// empty program starts nothing and gives True; a program that cannot be
// started is reported and gives False.
bool booLanzarProceso(const QString& program, const QStringList& arguments, bool wait);
// The same from one command text, split at blanks outside double quotes
// ("\"/path with blanks/prog\" \"one argument\" two").
bool booLanzarProceso(const QString& commandLine, bool wait);

// Moves the focus on as a Tab key press would, before it returns (so before
// any key typed after this one is read), and discards the typed key.
void EnviarTecla_Tab(std::int16_t& keyAscii);

// Appends " (v1.2)", or " (Test v1.2.3)" for a revision other than 0.
void PonerVersionEnTitulo(QWidget* window);
QString versionSuffix(int major, int minor, int revision);

} // namespace B_Utilidades_Comun
