#pragma once

// Amount conversions between the forms the program holds them in:
// PAN the text on a screen, MEM the amount in memory, BAS the text stored in
// the database, FIC the text written into the filing file, VAL a plain value.
// The currency code "E" carries 2 decimals and rounds halves away from zero;
// every other code rounds to units, and only "P" shows no decimals on screen.
// Nothing here depends on the machine's locale.

#include "core/Currency.h"

#include <QString>
#include <cstdint>

namespace BFG_FOR {

// Entry points.
Currency curBAS_VAL(const QString& text, const QString& currencyCode);
std::int32_t lngBAS_VAL(const QString& text);
QString strCurrencyVAL_BAS(Currency amount, const QString& currencyCode);
QString strLongVAL_BAS(std::int32_t value);
QString strCurrencyVAL_PAN(Currency amount, const QString& currencyCode);
// Digits only, decimals implied, no sign: a negative amount loses its sign.
QString strCurrencyVAL_FIC(Currency amount, const QString& currencyCode);
// Splits a typed number into sign ("", "+" or "-") and digit parts as typed.
void voidTrocearNumeroPantalla(const QString& text, QString& sign, QString& integerDigits,
                               QString& decimalDigits);

// Helpers of the entry points.
// Splits a stored number at the last separator into sign ("+" or "-") and
// digit parts in normal form (each at least "0").
void voidTrocearNumero(const QString& text, QString& sign, QString& integerDigits, QString& decimalDigits,
                       const QString& separator);
Currency curCrearCurrency(const QString& sign, const QString& integerDigits, const QString& decimalDigits,
                          const QString& currencyCode);
// The decimal digits rounded to the places (the first dropped digit decides),
// as a number text between 0 and 1 with "." as its decimal sign.
QString strRedondearDecimales(const QString& decimalDigits, std::int16_t places);
// Integer power; 0 for a negative exponent.
std::int64_t lngPotencia(std::int32_t base, std::int16_t exponent);
// Database normal form; the last character that is not a digit separates the decimals.
QString strFormalizarValorBaseDatos(const QString& text);
QString StrValorPantalla(const QString& sign, const QString& integerDigits, const QString& decimalDigits,
                         std::int16_t decimals, bool thousands);
QString strIncorporarSeparadoresDeMiles(const QString& digits, const QString& separator);
QString strEliminarSeparadoresDeMiles(const QString& text, const QString& separator);
QString strEliminarCaracteresNoNumericos(const QString& text);
QString strEliminarCerosIzquierda(const QString& text);
QString strEliminarCerosDerecha(const QString& text);
QString strValorOCero(const QString& text);

} // namespace BFG_FOR
