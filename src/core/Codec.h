#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252: the 8-bit text of INI files and of the files exchanged with
// outside programs. One character is one byte, so fixed-width records keep
// their columns. The five bytes the code page leaves undefined map to the
// control characters of the same number, so every byte round-trips.
namespace Cp1252 {
QByteArray encode(const QString& text); // throws RuntimeError on a character outside the code page
QString decode(const QByteArray& bytes);
bool canEncode(const QString& text);
} // namespace Cp1252

// Line ends of files written for outside programs and of INI files.
inline constexpr const char* kCrLf = "\r\n";
