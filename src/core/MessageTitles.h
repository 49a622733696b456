#pragma once

#include "core/Text.h"

#include <QString>

// The titles of the boxes that show a list of findings: the errors that
// refuse, and the warnings that are asked. Spanish only when the code is "C".
inline QString errorListTitle(const QString& lang) {
    return spanishWhenC(lang) ? QStringLiteral("ERROR") : QStringLiteral("AKATSA");
}
inline QString warningListTitle(const QString& lang) {
    return spanishWhenC(lang) ? QStringLiteral("AVISO") : QStringLiteral("OHARRA");
}
