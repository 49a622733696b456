/*
 * Trims only the space character from one or both ends; tabs and other white space stay.
 */
#include "Text.h"

QString trimLeftBlanks(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    return text.mid(start);
}

QString trimRightBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

QString trimBlanks(const QString& text) {
    // Right end first, then left: "  a b  " gives "a b", and all blanks give "".
    return trimLeftBlanks(trimRightBlanks(text));
}
