#pragma once

// The words of a return's filing mark ("-" not filed, "I" filed over the
// Internet, "P" printed), as the returns list shows it.

#include <QHash>
#include <QString>

// The words of every filing mark in the language, keyed by mark, from the
// user database's table T_DESTINOS. Throws when the table cannot be read.
QHash<QString, QString> textosDestino(const QString& strIdioma);
