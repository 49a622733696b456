#include "IniFile.h"

#include "FuncConversionYColecciones.h"
#include "core/Codec.h"
#include "core/Prompts.h"
#include "core/RuntimeError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <QSet>
#include <functional>
#include <optional>
#include <sys/stat.h>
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

QStringList splitLines(const QByteArray& bytes) {
    QString text = Cp1252::decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// ---- The files read, kept for the run
//
// A file is read and decoded once; later reads take its lines from here for
// as long as the file is the same one: same device and inode (every write of
// ours, and of the other running copies, replaces it), same size, same
// modification and change times. A file modified less than two seconds
// before it was read is read again at its next use, since a rewrite in place
// within the same clock tick would leave all of these as they were. Our own
// writes keep what they wrote.

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds
    qint64 changed = 0;
    bool operator==(const Identity&) const = default;
};

Identity identityOf(const struct stat& st) {
    const auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return {st.st_dev, st.st_ino, qint64(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

struct Entry {
    Identity identity;
    QStringList lines;
    // Too large to be ours: never read nor written; lines holds what this
    // run wrote to it.
    bool refused = false;
    bool trusted = false; // taken without reading the file again
    quint64 lastUse = 0;
};

struct Cache {
    QMutex mutex;
    QHash<QString, Entry> entries;
    QSet<QString> told; // refused files the user has heard of
    std::function<void(const QString&)> readHook;
    quint64 clock = 0;
};

Cache& cache() {
    static Cache c;
    return c;
}

constexpr int kMaxEntries = 16;

QString cacheKey(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void store(Cache& c, const QString& key, Entry entry) {
    entry.lastUse = ++c.clock;
    if (!c.entries.contains(key) && c.entries.size() >= kMaxEntries) {
        auto oldest = c.entries.begin();
        for (auto it = c.entries.begin(); it != c.entries.end(); ++it)
            if (it->lastUse < oldest->lastUse) oldest = it;
        c.entries.erase(oldest);
    }
    c.entries.insert(key, std::move(entry));
}

// The one message of a refused file; the language setting may be in the very
// file refused, so it speaks both languages. The size is told in bytes beside
// the limit the check counts, so a file one byte over reads as such. Where
// nobody can be asked (the outside tools), the file is refused without a word.
void tellRefused(const QString& path, qint64 size) {
    using FuncConversionYColecciones::strPonerSeparadoresMiles;
    const QString bytes = strPonerSeparadoresMiles(QString::number(size));
    const QString limit = strPonerSeparadoresMiles(QString::number(IniFile::kMaxFileBytes));
    const QString mb = QString::number(IniFile::kMaxFileBytes / (1024 * 1024));
    const QString text =
        QStringLiteral("El archivo de configuración '%1' ocupa %2 bytes, por encima del límite de %3 bytes "
                       "(%4 MB), mucho más de lo que este programa escribe nunca en él, y no se ha leído. El "
                       "programa sigue con la configuración predeterminada y deja el archivo tal como está: "
                       "los cambios de configuración de esta sesión no se guardarán en él.")
            .arg(path, bytes, limit, mb) +
        QLatin1String(kCrLf) + QLatin1String(kCrLf) +
        QStringLiteral(
            "'%1' konfigurazio-fitxategiak %2 byte ditu, %3 byteko mugaren (%4 MB) gainetik, "
            "programa honek inoiz idazten duena baino askoz gehiago, eta ez da irakurri. Programak "
            "konfigurazio lehenetsiarekin jarraitzen du eta fitxategia dagoen bezala uzten du: "
            "saio honetako konfigurazio-aldaketak ez dira bertan gordeko.")
            .arg(path, bytes, limit, mb);
    try {
        msgBox(text, Msg::Exclamation, QStringLiteral("Orvandia"));
    } catch (const RuntimeError&) {
    }
}

struct Loaded {
    QStringList lines;
    bool refused = false;
};

// The file's lines, read from disk only when it is not the one kept.
Loaded load(const QString& path) {
    Cache& c = cache();
    const QString key = cacheKey(path);
    Loaded out;
    qint64 tellSize = -1;
    {
        QMutexLocker lock(&c.mutex);
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
            c.entries.remove(key);
            return out;
        }
        auto it = c.entries.find(key);
        if (it != c.entries.end() && it->identity == identityOf(st) && (it->refused || it->trusted)) {
            it->lastUse = ++c.clock;
            return {it->lines, it->refused};
        }
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly) || ::fstat(f.handle(), &st) != 0) {
            c.entries.remove(key);
            return out;
        }
        Entry entry;
        entry.identity = identityOf(st);
        if (entry.identity.size > IniFile::kMaxFileBytes) {
            entry.refused = true;
            if (!c.told.contains(key)) {
                c.told.insert(key);
                tellSize = entry.identity.size;
            }
        } else {
            entry.lines = splitLines(f.readAll());
            if (c.readHook) c.readHook(path);
            entry.trusted = QDateTime::currentMSecsSinceEpoch() - entry.identity.modified / 1000000 >= 2000;
        }
        out = {entry.lines, entry.refused};
        store(c, key, std::move(entry));
    }
    if (tellSize >= 0) tellRefused(path, tellSize);
    return out;
}

// A refused file takes a write into this run's copy only.
template <class Edit> void editRefused(const QString& path, Edit edit) {
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    auto it = c.entries.find(cacheKey(path));
    if (it != c.entries.end() && it->refused) edit(it->lines);
}

// What we have just written is the file now.
void remember(const QString& path, const QStringList& lines) {
    Cache& c = cache();
    const QString key = cacheKey(path);
    QMutexLocker lock(&c.mutex);
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        c.entries.remove(key);
        return;
    }
    Entry entry;
    entry.identity = identityOf(st);
    entry.lines = lines;
    entry.trusted = true;
    store(c, key, std::move(entry));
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

// Re-reads, edits and replaces the file under a lock. A refused file is
// never written (nor locked): the edit goes to this run's copy, and the
// answer is false, since the file did not take it.
template <class Edit> bool rewrite(const QString& path, Edit edit) {
    QFileInfo info(path);
    if (!info.absoluteDir().exists()) return false;
    if (load(path).refused) {
        editRefused(path, edit);
        return false;
    }
    QLockFile lock(path + QStringLiteral(".lck"));
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(10000)) return false;
    Loaded current = load(path);
    if (current.refused) {
        editRefused(path, edit);
        return false;
    }
    QStringList& lines = current.lines;
    if (!edit(lines)) return true; // nothing to change
    QByteArray bytes;
    try {
        for (const QString& line : lines)
            bytes += Cp1252::encode(line) + kCrLf;
    } catch (...) {
        return false;
    }
    // The program never makes a file it would refuse to read.
    if (bytes.size() > IniFile::kMaxFileBytes) return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(bytes);
    if (!out.commit()) return false;
    remember(path, lines);
    return true;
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

void setReadHook(std::function<void(const QString& path)> hook) {
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    c.readHook = std::move(hook);
}

bool isRefused(const QString& path) {
    return load(path).refused;
}

QString read(const QString& path, const QString& section, const QString& key, const QString& defaultValue) {
    const QStringList lines = load(path).lines;
    auto range = findSection(lines, section);
    if (range.first < 0) return defaultValue;
    int i = findKey(lines, range, key);
    if (i < 0) return defaultValue;
    QString k, v;
    keyLine(lines[i], k, v);
    return unquote(trimProfile(v));
}

bool contains(const QString& path, const QString& section, const QString& key) {
    const QStringList lines = load(path).lines;
    auto range = findSection(lines, section);
    return range.first >= 0 && findKey(lines, range, key) >= 0;
}

QStringList keys(const QString& path, const QString& section) {
    const QStringList lines = load(path).lines;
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
    for (const QString& line : load(path).lines)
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
