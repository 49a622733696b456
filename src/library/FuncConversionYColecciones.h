#pragma once

// The older amount conversions, in which the caller names the number of
// decimals (0 to 4; values outside are clamped) instead of a currency code.
// Screen text uses "," for decimals and "." for thousands; database and
// filing text are ungrouped with "." and fixed decimals, and zero is "".
// Rounding moves halves away from zero; the integer readers send halves to
// the even neighbour. Nothing here depends on the machine's locale.

#include "core/Currency.h"

#include <QString>
#include <cstdint>

namespace FuncConversionYColecciones {

QString strCurrencyMEM_PAN(Currency amount, bool thousands, std::int16_t decimals, bool showZero);
// Whether a number of a field of that type shows thousands points on a
// screen, in an entry box, a list or a grid alike: amounts ("IMPORTE") and
// units with decimals ("REAL"); never a percentage or a whole count
// ("ENTERO": a year, a line number).
bool booMilesPantalla(const QString& tipoCampo, int decimals);
QString strCurrencyMEM_BAS(Currency amount, std::int16_t decimals);
QString strCurrencyMEM_FIC(Currency amount, std::int16_t decimals);
// Only "," separates decimals; "." and every other non-digit are ignored.
Currency curPAN_MEM(const QString& text, std::int16_t decimals);
// The number at the start of the text ("." decimals, blanks ignored).
std::int32_t lngPAN_MEM(const QString& text);
std::int32_t lngBAS_MEM(const QString& text);
Currency curRedondear(Currency amount, std::int16_t decimals);
Currency curFormarCurrency(const QString& sign, const QString& integerDigits, const QString& fractionDigits);
void SepararNumeroEnPartes(const QString& text, const QString& decimalSeparator, QString& sign,
                           QString& integerDigits, QString& fractionDigits, int maxFractionDigits);
QString strPonerSeparadoresMiles(const QString& digits);
QString strSeparadorDecimal();
QString strSeparadorMiles();

} // namespace FuncConversionYColecciones
