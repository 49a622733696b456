#include "Collation.h"

#include "RuntimeError.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <cstring>
#include <sqlite3.h>

namespace {

// Weights of one character: the letter it is (primary), its accent
// (secondary) and its case (tertiary).
struct Weights {
    char32_t primary;
    char32_t secondary;
    quint8 tertiary;
};

constexpr char32_t kTableSize = 0x250; // Latin-1 and Latin Extended-A and -B

Weights computeWeights(char32_t c) {
    const char32_t folded = QChar::toCaseFolded(c);
    const quint8 upper = folded != c ? 1 : 0;
    if (folded == U'ñ') return {(U'n' << 1) | 1, 0, upper};
    char32_t base = folded;
    if (c <= 0xFFFF) {
        const QString d = QChar(static_cast<char16_t>(folded)).decomposition();
        if (!d.isEmpty() && QChar(static_cast<char16_t>(folded)).decompositionTag() == QChar::Canonical)
            base = QChar::toCaseFolded(static_cast<char32_t>(d.at(0).unicode()));
    }
    // Primary weights leave room after each letter for "ñ".
    return {base << 1, base == folded ? 0 : folded, upper};
}

// Every character of the table, weighed once.
const std::array<Weights, kTableSize> kTable = [] {
    std::array<Weights, kTableSize> w{};
    for (char32_t c = 0; c < kTableSize; ++c)
        w[c] = computeWeights(c);
    return w;
}();

// Plain ASCII, the common case of names: the letter (primary) and whether
// it is a capital (tertiary); no accents.
struct Ascii {
    std::array<quint16, 128> primary{};
    std::array<quint8, 128> upper{};
};
constexpr Ascii kAscii = [] {
    Ascii t;
    for (int c = 0; c < 128; ++c) {
        const bool capital = c >= 'A' && c <= 'Z';
        t.primary[c] = static_cast<quint16>((capital ? c + ('a' - 'A') : c) << 1);
        t.upper[c] = capital ? 1 : 0;
    }
    return t;
}();

inline Weights weightsOf(char32_t c) {
    if (c < kTableSize) return kTable[c];
    return computeWeights(c);
}

// Reads code points from UTF-8; a byte that starts no valid sequence stands for itself.
struct Utf8Reader {
    const unsigned char* p;
    const unsigned char* end;
    bool atEnd() const { return p >= end; }
    // The next unit when it is plain ASCII, else -1 (nothing consumed).
    int ascii() const { return *p < 0x80 ? *p : -1; }
    void skip() { ++p; }
    char32_t next() {
        const unsigned char b = *p++;
        if (b < 0x80) return b;
        int more = 0;
        char32_t c = 0;
        if ((b & 0xE0) == 0xC0) {
            more = 1;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            more = 2;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            more = 3;
            c = b & 0x07;
        } else {
            return b;
        }
        if (end - p < more) return b;
        for (int i = 0; i < more; ++i)
            if ((p[i] & 0xC0) != 0x80) return b;
        for (int i = 0; i < more; ++i)
            c = (c << 6) | (*p++ & 0x3F);
        return c;
    }
};

// Reads code points from UTF-16; a lone surrogate stands for itself.
struct Utf16Reader {
    const char16_t* p;
    const char16_t* end;
    bool atEnd() const { return p >= end; }
    int ascii() const { return *p < 0x80 ? *p : -1; }
    void skip() { ++p; }
    char32_t next() {
        const char16_t u = *p++;
        if (QChar::isHighSurrogate(u) && p < end && QChar::isLowSurrogate(*p))
            return QChar::surrogateToUcs4(u, *p++);
        return u;
    }
};

int sign(long long v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Letters first, then accents, then case; 0 when the texts differ in none
// of them (the caller then tells them apart code by code). With the ASCII
// shortcut, a pair of plain ASCII characters (the common case of names) is
// weighed from the ASCII tables without decoding; without it, every
// character goes through the weight tables.
template <bool AsciiShortcut, class Reader> int compareWeights(Reader a, Reader b) {
    int accent = 0;
    int letterCase = 0;
    while (!a.atEnd() && !b.atEnd()) {
        if constexpr (AsciiShortcut) {
            const int xa = a.ascii();
            const int xb = b.ascii();
            if ((xa | xb) >= 0) {
                a.skip();
                b.skip();
                if (xa == xb) continue;
                if (kAscii.primary[xa] != kAscii.primary[xb])
                    return kAscii.primary[xa] < kAscii.primary[xb] ? -1 : 1;
                if (letterCase == 0) letterCase = kAscii.upper[xa] < kAscii.upper[xb] ? -1 : 1;
                continue;
            }
        }
        const char32_t ca = a.next();
        const char32_t cb = b.next();
        if (ca == cb) continue;
        const Weights wa = weightsOf(ca);
        const Weights wb = weightsOf(cb);
        if (wa.primary != wb.primary) return wa.primary < wb.primary ? -1 : 1;
        if (accent == 0 && wa.secondary != wb.secondary) accent = wa.secondary < wb.secondary ? -1 : 1;
        if (letterCase == 0 && wa.tertiary != wb.tertiary) letterCase = wa.tertiary < wb.tertiary ? -1 : 1;
    }
    if (!a.atEnd()) return 1;
    if (!b.atEnd()) return -1;
    if (accent != 0) return accent;
    return letterCase;
}

template <bool AsciiShortcut> int compareUtf8(const char* a, int lengthA, const char* b, int lengthB) {
    const auto* pa = reinterpret_cast<const unsigned char*>(a);
    const auto* pb = reinterpret_cast<const unsigned char*>(b);
    const int weights =
        compareWeights<AsciiShortcut>(Utf8Reader{pa, pa + lengthA}, Utf8Reader{pb, pb + lengthB});
    if (weights != 0) return weights;
    const int common = std::min(lengthA, lengthB);
    const int bytes = common > 0 ? std::memcmp(a, b, static_cast<size_t>(common)) : 0;
    return bytes != 0 ? sign(bytes) : sign(static_cast<long long>(lengthA) - lengthB);
}

int collate(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return Collation::compareSpanish(static_cast<const char*>(a), lengthA, static_cast<const char*>(b),
                                     lengthB);
}

} // namespace

namespace Collation {

int compareSpanish(const char* a, int lengthA, const char* b, int lengthB) {
    return compareUtf8<true>(a, lengthA, b, lengthB);
}

int compareSpanishGeneral(const char* a, int lengthA, const char* b, int lengthB) {
    return compareUtf8<false>(a, lengthA, b, lengthB);
}

int compareSpanish(QStringView a, QStringView b) {
    const char16_t* pa = a.utf16();
    const char16_t* pb = b.utf16();
    const int weights = compareWeights<true>(Utf16Reader{pa, pa + a.size()}, Utf16Reader{pb, pb + b.size()});
    if (weights != 0) return weights;
    // Code by code, as the UTF-8 bytes of the same texts compare.
    Utf16Reader ra{pa, pa + a.size()};
    Utf16Reader rb{pb, pb + b.size()};
    while (!ra.atEnd() && !rb.atEnd()) {
        const char32_t ca = ra.next();
        const char32_t cb = rb.next();
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return ra.atEnd() ? (rb.atEnd() ? 0 : -1) : 1;
}

QString lowestWithSameLetters(QStringView text) {
    QString result;
    result.reserve(text.size());
    Utf16Reader r{text.utf16(), text.utf16() + text.size()};
    while (!r.atEnd()) {
        const char32_t c = r.next();
        // The letter computeWeights gives the character its primary weight by.
        const char32_t folded = QChar::toCaseFolded(c);
        char32_t letter = folded;
        if (folded != U'ñ' && c <= 0xFFFF) {
            const QChar f(static_cast<char16_t>(folded));
            const QString d = f.decomposition();
            if (!d.isEmpty() && f.decompositionTag() == QChar::Canonical)
                letter = QChar::toCaseFolded(static_cast<char32_t>(d.at(0).unicode()));
        }
        result.append(QString::fromUcs4(&letter, 1));
    }
    return result;
}

void registerOn(sqlite3* db) {
    if (sqlite3_create_collation_v2(db, kSpanish, SQLITE_UTF8, nullptr, &collate, nullptr) != SQLITE_OK)
        throw RuntimeError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
}

} // namespace Collation
