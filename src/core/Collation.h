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

// Registers the collations on a connection; throws RuntimeError when SQLite refuses.
void registerOn(sqlite3* db);

} // namespace Collation
