#pragma once

// Text splitting and fitting. Comparisons here are exact (case counts).

#include "core/Collection.h"

#include <QString>
#include <cstdint>

namespace BFG_STR {

// Type and alignment codes of strJustificar.
inline constexpr std::int16_t kTipoNumero = 33;
inline constexpr std::int16_t kAlinearDerecha = 10;
inline constexpr std::int16_t kAlinearIzquierda = 11;
inline constexpr std::int16_t kAlinearCentro = 12;

// Splits at the first separator (empty -> "|", longer -> its first
// character). False only for an empty text.
bool DividirCadena(const QString& text, const QString& separator, QString& left, QString& right,
                   bool trim = false);
// Empties the collection and fills it with the pieces of the text, then
// with "" up to the minimum count. With the keyed flag each piece is its own
// key; a duplicate is reported and left out. Empty pieces carry no key.
void DescomponerCadena(const QString& text, const QString& separator, Collection& pieces,
                       std::int16_t minimumCount, bool trim, bool keyed);
// Fits a text into a width. A number (type 33) loses its sign, keeps its
// lowest digits when too long and is filled with "0".
QString strJustificar(const QString& text, std::int16_t type, std::int16_t alignment, std::int32_t width);
// 1-based position of the last occurrence of the character; 0 when none.
int strBurcarCaracterDesdeElFinal(const QString& text, const QString& character);

} // namespace BFG_STR
