#include "IniFile.h"

#include "core/Codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <optional>
#include <vector>

namespace {

QString trimProfile(const QString& s) {
    qsizetype b = 0, e = s.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (b < e && blank(s[b]))
        ++b;
    while (e > b && blank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

QString unquote(const QString& s) {
    if (s.size() >= 2 && (s.front() == QLatin1Char('"') || s.front() == QLatin1Char('\'')) &&
        s.back() == s.front())
        return s.mid(1, s.size() - 2);
    return s;
}

QStringList readLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString text = Cp1252::decode(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// The section a line opens, if it is a section line.
std::optional<QString> sectionOf(const QString& line) {
    QString t = trimProfile(line);
    if (!t.startsWith(QLatin1Char('['))) return std::nullopt;
    qsizetype close = t.indexOf(QLatin1Char(']'));
    return trimProfile(close < 0 ? t.mid(1) : t.mid(1, close - 1));
}

// Key and raw value of a key line.
bool keyLine(const QString& line, QString& key, QString& value) {
    qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) return false;
    key = trimProfile(line.left(eq));
    value = line.mid(eq + 1);
    return !key.isEmpty();
}

bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasBreak(const QString& s) {
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}

// Index range [begin, end) of the first section's body; begin = -1 when missing.
std::pair<int, int> findSection(const QStringList& lines, const QString& section) {
    for (int i = 0; i < lines.size(); ++i) {
        auto s = sectionOf(lines[i]);
        if (s && same(*s, section)) {
            int end = i + 1;
            while (end < lines.size() && !sectionOf(lines[end]))
                ++end;
            return {i + 1, end};
        }
    }
    return {-1, -1};
}

int findKey(const QStringList& lines, std::pair<int, int> range, const QString& key) {
    QString k, v;
    for (int i = range.first; i < range.second; ++i)
        if (keyLine(lines[i], k, v) && same(k, key)) return i;
    return -1;
}

// Re-reads, edits and replaces the file under a lock.
template <class Edit> bool rewrite(const QString& path, Edit edit) {
    QFileInfo info(path);
    if (!info.absoluteDir().exists()) return false;
    QLockFile lock(path + QStringLiteral(".lck"));
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(10000)) return false;
    QStringList lines = readLines(path);
    if (!edit(lines)) return true; // nothing to change
    QByteArray bytes;
    try {
        for (const QString& line : lines)
            bytes += Cp1252::encode(line) + kCrLf;
    } catch (...) {
        return false;
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(bytes);
    return out.commit();
}

} // namespace

namespace IniFile {

bool isValidName(const QString& name) {
    // A name is read back trimmed: blanks at either end would name another key.
    if (name.isEmpty() || hasBreak(name) || trimProfile(name) != name) return false;
    for (QChar c : name)
        if (c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('=')) return false;
    return true;
}

QString read(const QString& path, const QString& section, const QString& key, const QString& defaultValue) {
    QStringList lines = readLines(path);
    auto range = findSection(lines, section);
    if (range.first < 0) return defaultValue;
    int i = findKey(lines, range, key);
    if (i < 0) return defaultValue;
    QString k, v;
    keyLine(lines[i], k, v);
    return unquote(trimProfile(v));
}

bool contains(const QString& path, const QString& section, const QString& key) {
    QStringList lines = readLines(path);
    auto range = findSection(lines, section);
    return range.first >= 0 && findKey(lines, range, key) >= 0;
}

QStringList keys(const QString& path, const QString& section) {
    QStringList lines = readLines(path);
    auto range = findSection(lines, section);
    QStringList result;
    QString k, v;
    for (int i = range.first; i >= 0 && i < range.second; ++i)
        if (keyLine(lines[i], k, v)) {
            bool seen = false;
            for (const QString& r : result)
                seen = seen || same(r, k);
            if (!seen) result << k;
        }
    return result;
}

QStringList sections(const QString& path) {
    QStringList result;
    for (const QString& line : readLines(path))
        if (auto s = sectionOf(line)) {
            bool seen = false;
            for (const QString& r : result)
                seen = seen || same(r, *s);
            if (!seen) result << *s;
        }
    return result;
}

bool write(const QString& path, const QString& section, const QString& key, const QString& value) {
    if (!isValidName(section) || !isValidName(key) || hasBreak(value)) return false;
    if (!Cp1252::canEncode(section + key + value)) return false;
    return rewrite(path, [&](QStringList& lines) {
        const QString line = key + QLatin1Char('=') + value;
        auto range = findSection(lines, section);
        if (range.first < 0) {
            lines << QLatin1Char('[') + section + QLatin1Char(']') << line;
            return true;
        }
        int i = findKey(lines, range, key);
        if (i >= 0) {
            // The same line again leaves the file as it is.
            if (lines[i] == line) return false;
            lines[i] = line;
            return true;
        }
        // After the section's last non-blank line.
        int at = range.second;
        while (at > range.first && trimProfile(lines[at - 1]).isEmpty())
            --at;
        lines.insert(at, line);
        return true;
    });
}

bool removeKey(const QString& path, const QString& section, const QString& key) {
    return rewrite(path, [&](QStringList& lines) {
        int i = findKey(lines, findSection(lines, section), key);
        if (i < 0) return false;
        lines.removeAt(i);
        return true;
    });
}

bool removeSection(const QString& path, const QString& section) {
    return rewrite(path, [&](QStringList& lines) {
        auto range = findSection(lines, section);
        if (range.first < 0) return false;
        lines.erase(lines.begin() + range.first - 1, lines.begin() + range.second);
        return true;
    });
}

} // namespace IniFile
