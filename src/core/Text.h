#pragma once

#include <QString>

// Trimming in this program removes blanks (the space character) only.
QString trimBlanks(const QString& text);
QString trimLeftBlanks(const QString& text);
QString trimRightBlanks(const QString& text);

// Language codes: "C" Spanish, "E" Basque. Each place of the program picks
// the rule that decides its language; the two rules differ for other codes.
inline bool basqueWhenE(const QString& lang) {
    return lang == QLatin1String("E");
}
inline bool spanishWhenC(const QString& lang) {
    return lang == QLatin1String("C");
}

// Text chosen by language: Basque only when the code is "E".
inline QString textFor(const QString& lang, const QString& spanish, const QString& basque) {
    return basqueWhenE(lang) ? basque : spanish;
}
// The same for texts written in the source as UTF-8.
inline QString textFor(const QString& lang, const char* spanish, const char* basque) {
    return QString::fromUtf8(basqueWhenE(lang) ? basque : spanish);
}
