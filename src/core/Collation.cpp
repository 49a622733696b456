#include "Collation.h"

#include "RuntimeError.h"

#include <QChar>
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

const std::array<Weights, kTableSize>& table() {
    static const std::array<Weights, kTableSize> t = [] {
        std::array<Weights, kTableSize> w{};
        for (char32_t c = 0; c < kTableSize; ++c)
            w[c] = computeWeights(c);
        return w;
    }();
    return t;
}

Weights weightsOf(char32_t c) {
    if (c < kTableSize) return table()[c];
    return computeWeights(c);
}

// Next code point of a UTF-8 text; a byte that starts no valid sequence stands for itself.
char32_t next(const unsigned char*& p, const unsigned char* end) {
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

int sign(long long v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

int collate(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return Collation::compareSpanish(static_cast<const char*>(a), lengthA, static_cast<const char*>(b),
                                     lengthB);
}

} // namespace

namespace Collation {

int compareSpanish(const char* a, int lengthA, const char* b, int lengthB) {
    const auto* pa = reinterpret_cast<const unsigned char*>(a);
    const auto* pb = reinterpret_cast<const unsigned char*>(b);
    const unsigned char* ea = pa + lengthA;
    const unsigned char* eb = pb + lengthB;
    int accent = 0;
    int letterCase = 0;
    while (pa < ea && pb < eb) {
        const char32_t ca = next(pa, ea);
        const char32_t cb = next(pb, eb);
        if (ca == cb) continue;
        const Weights wa = weightsOf(ca);
        const Weights wb = weightsOf(cb);
        if (wa.primary != wb.primary) return wa.primary < wb.primary ? -1 : 1;
        if (accent == 0 && wa.secondary != wb.secondary) accent = wa.secondary < wb.secondary ? -1 : 1;
        if (letterCase == 0 && wa.tertiary != wb.tertiary) letterCase = wa.tertiary < wb.tertiary ? -1 : 1;
    }
    if (pa < ea) return 1;
    if (pb < eb) return -1;
    if (accent != 0) return accent;
    if (letterCase != 0) return letterCase;
    const int common = std::min(lengthA, lengthB);
    const int bytes = common > 0 ? std::memcmp(a, b, static_cast<size_t>(common)) : 0;
    return bytes != 0 ? sign(bytes) : sign(static_cast<long long>(lengthA) - lengthB);
}

int compareSpanish(const QString& a, const QString& b) {
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    return compareSpanish(ua.constData(), static_cast<int>(ua.size()), ub.constData(),
                          static_cast<int>(ub.size()));
}

void registerOn(sqlite3* db) {
    if (sqlite3_create_collation_v2(db, kSpanish, SQLITE_UTF8, nullptr, &collate, nullptr) != SQLITE_OK)
        throw RuntimeError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
}

} // namespace Collation
