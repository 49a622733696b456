/*
 * Splits text at a separator and fits text into a fixed width, with most of the work run inside a
 * trap titled after the routine. DescomponerCadena calls DividirCadena again on whatever is left
 * after each separator, so both follow the same rule about which character splits.
 */
#include "BFG_STR.h"

#include "BFG_COL.h"
#include "LibraryInternal.h"
#include "core/ErrorTrap.h"
#include "core/Text.h"

namespace {
QString title(const char* routine) {
    return QStringLiteral("Funciones generales de cadenas de caracteres:") + QLatin1String(routine);
}
} // namespace

namespace BFG_STR {

bool DividirCadena(const QString& text, const QString& separator, QString& left, QString& right, bool trim) {
    bool produced = false;
    trappedVoid(title("DividirCadena"), [&] {
        // Only one character splits: a separator ",;" splits at commas alone.
        const QChar sep = separator.isEmpty() ? QLatin1Char('|') : separator[0];
        const qsizetype at = text.indexOf(sep);
        if (at >= 0) {
            left = text.left(at);
            right = text.mid(at + 1);
            produced = true;
        } else {
            left = text;
            right.clear();
            // With no separator the whole text is the left part, and the result is false only for
            // an empty text, which is what ends the loop in DescomponerCadena.
            produced = !text.isEmpty();
        }
        if (trim) {
            left = trimBlanks(left);
            right = trimBlanks(right);
        }
    });
    return produced;
}

void DescomponerCadena(const QString& text, const QString& separator, Collection& pieces,
                       std::int16_t minimumCount, bool trim, bool keyed) {
    BFG_COL::VaciarColeccion(pieces);
    QString rest = text, piece, next;
    // A trailing separator adds no empty last piece ("a|" gives one piece), but an inner one does
    // ("a||b" gives three).
    while (DividirCadena(rest, separator, piece, next)) {
        if (trim) {
            piece = trimBlanks(piece);
            next = trimBlanks(next);
        }
        trappedVoid(title("DescomponerCadena"), [&] { pieces.add(piece, keyed ? piece : QString()); });
        rest = next;
    }
    while (pieces.count() < minimumCount)
        pieces.add(QString());
}

QString strJustificar(const QString& text, std::int16_t type, std::int16_t alignment, std::int32_t width) {
    QString t = trimBlanks(text);
    trappedVoid(title("strJustificar"), [&] {
        const bool number = type == kTipoNumero;
        // One leading sign is dropped from a number, so "-42" at width 5, right-aligned, becomes
        // "00042".
        if (number && !t.isEmpty() && (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-')))
            t = trimBlanks(t.mid(1));
        if (width < 0) LibraryInternal::throwInvalidArgument();
        // When the text is too long, a number keeps its rightmost characters and text keeps its
        // leftmost; the cut may leave edge blanks, which are trimmed and then filled again.
        if (t.size() > width) t = trimBlanks(number ? t.right(width) : t.left(width));
        if (t.size() >= width) return;
        const QChar fill = number ? QLatin1Char('0') : QLatin1Char(' ');
        const qsizetype missing = width - t.size();
        switch (alignment) {
        case kAlinearDerecha:
            t = QString(missing, fill) + t;
            break;
        case kAlinearIzquierda:
            t = t + QString(missing, fill);
            break;
        case kAlinearCentro: {
            // Centring puts the odd fill character after the text: "abc" at width 6 becomes " abc
            // ".
            const qsizetype before = missing / 2;
            t = QString(before, fill) + t + QString(missing - before, fill);
            break;
        }
        default:
            break;
        }
    });
    return t;
}

int strBurcarCaracterDesdeElFinal(const QString& text, const QString& character) {
    return trapped(title("strBurcarCaracterDesdeElFinal"), 0, [&] {
        if (character.isEmpty()) return 0;
        // lastIndexOf gives -1 when the character is absent, so the +1 yields 0; "a/b/c" with "/"
        // gives 4.
        return static_cast<int>(text.lastIndexOf(character[0]) + 1);
    });
}

} // namespace BFG_STR
