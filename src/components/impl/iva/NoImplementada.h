#pragma once

#include <QString>

// An operation of the tax-calculation component that is not written yet
// fails with this error instead of answering as if it had worked.
inline constexpr int kErrorNoImplementada = 445;

// Throws the run-time error that names the operation ("GestorIVA.booValidar300",
// "GestorIVA.CalcularPantalla F_DEVEN"), in the language "C" or "E".
[[noreturn]] void noImplementada(const QString& strOperacion, const QString& strIdioma);
