#pragma once

#include <QString>

// Qt's own texts (the buttons of dialogs and message boxes, the file and
// folder dialogs, the context menus of boxes and scroll bars) speak the
// program's language: Qt's Spanish translation for "C", ours in Basque for
// "E". Start-up sets it and every change of language sets it again.
void setStandardTextsLanguage(const QString& lang);
// The language last set ("C" until then).
QString standardTextsLanguage();
