#pragma once

#include "core/Prompts.h"

// Real dialogs. Styles map to icons and buttons in one table.
class QtPrompts : public Prompts {
public:
    int message(const QString& text, int style, const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
    int popupMenu(const QStringList& entries) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& path, const QString& filter) override;
    QString chooseFolder(const QString& title, const QString& folder) override;
    bool openAddress(const QString& address) override;
    int chooseFromList(const QString& title, const QStringList& rows, int current) override;
};
