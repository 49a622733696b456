/*
 * Converts between QString and Windows-1252 bytes. Code units below 0x80 and from 0xA0 to 0xFF are
 * the byte itself, and bytes 0x80 to 0x9F go through kHigh. Decoding therefore never fails, and
 * encoding fails on any character outside the code page.
 */
#include "Codec.h"

#include "RuntimeError.h"

namespace {
// 0x80..0x9F; undefined positions hold their own code (C1 control).
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int byteFor(char16_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return ch;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == ch) return 0x80 + i;
    return -1;
}
} // namespace

namespace Cp1252 {

QByteArray encode(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        int b = byteFor(c.unicode());
        // Each UTF-16 unit is looked up alone, so half of a surrogate pair never matches and
        // throws here. Callers can test with canEncode first.
        if (b < 0)
            throw RuntimeError(QStringLiteral("El carácter '%1' no se puede escribir en el fichero.").arg(c));
        out.append(static_cast<char>(b));
    }
    return out;
}

bool canEncode(const QString& text) {
    for (QChar c : text)
        if (byteFor(c.unicode()) < 0) return false;
    return true;
}

QString decode(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char raw : bytes) {
        auto b = static_cast<unsigned char>(raw);
        // kHigh returns its own code at the C1 positions, so encoding the decoded text gives back
        // the same bytes.
        out.append(QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b)));
    }
    return out;
}

} // namespace Cp1252
