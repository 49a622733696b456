#pragma once

#include <QString>
#include <QStringView>

struct sqlite3;

// The order of names in lists: letters compare without regard to case or
// accents, "ñ" is a letter of its own after "n"; texts equal so far are told
// apart by their accents, then by case (small letters first), then byte by
// byte, so the order is total and the same on every machine.
namespace Collation {

// Name of the collation on every connection: ORDER BY x COLLATE SPANISH.
inline constexpr const char* kSpanish = "SPANISH";

// Negative, zero or positive as a sorts before, with or after b (UTF-8 texts).
int compareSpanish(const char* a, int lengthA, const char* b, int lengthB);
// The same order read character by character through the weight tables,
// without the shortcut compareSpanish takes when both texts are plain ASCII.
int compareSpanishGeneral(const char* a, int lengthA, const char* b, int lengthB);
// The same order for texts held in memory, without converting them.
int compareSpanish(QStringView a, QStringView b);

// The first text in this order of those with the same letters as the given
// one: each letter without its accent and small ("Ñ" gives "ñ", a letter of
// its own). Every text with those letters sorts with or after it, and every
// text with letters that sort before them sorts before it.
QString lowestWithSameLetters(QStringView text);

// Registers the collations on a connection; throws RuntimeError when SQLite refuses.
void registerOn(sqlite3* db);

} // namespace Collation
