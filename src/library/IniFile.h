#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The INI engine behind every INI routine of the program. It keeps the
// classic profile semantics: section and key names compare without regard
// to case, the first match wins, values are trimmed and lose one pair of
// enclosing quotes, a missing file, section or key gives the default, and
// writing creates what is missing and leaves the rest of the file as it was.
// Files are Windows-1252 with CR LF. A write re-reads the file under a lock
// and replaces it atomically, so two running copies never lose each other's
// keys. Names and values with line breaks are refused, and so are section
// and key names that hold "[", "]" or "=", or begin or end with a blank:
// such a name would be read back as another name, or as a section line that
// hides the keys after it.
//
// A file is read and decoded once and kept for later reads while it stays
// the same file (its size and times unchanged); our own writes keep what they
// wrote. A file larger than kMaxFileBytes is refused: it reads as a missing
// file, the user is told once, and it is never written: what the run writes
// to it is kept for the run's own reads, and the write answers false.
namespace IniFile {

// Far beyond any settings file the program writes: the program INI file
// holds a few dozen keys and the lists' settings (a few KB), a long
// installation list some tens of KB, and no value is read beyond 1023
// characters. 4 MB leaves a wide margin and still reads in a few
// milliseconds; a larger file is not one of ours.
inline constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

// True when the text can stand as a section or key name: not empty, no
// line break, no "[", "]" or "=", no blank or tab at either end.
bool isValidName(const QString& name);

// True when the file is refused for its size: what it says (a first run, the
// language, the working folder) is not known, and the defaults stand in.
bool isRefused(const QString& path);

QString read(const QString& path, const QString& section, const QString& key,
             const QString& defaultValue = QString());
bool contains(const QString& path, const QString& section, const QString& key);
// Keys of a section in file order (first occurrence of each).
QStringList keys(const QString& path, const QString& section);
QStringList sections(const QString& path);

// False when nothing was written: a refused name or value, a character
// outside the code page, a missing or unwritable folder.
bool write(const QString& path, const QString& section, const QString& key, const QString& value);
bool removeKey(const QString& path, const QString& section, const QString& key);
bool removeSection(const QString& path, const QString& section);

// Called with the path each time a file's text is read from disk; tests count reads through it.
void setReadHook(std::function<void(const QString& path)> hook);

} // namespace IniFile
