#pragma once

#include "core/Prompts.h"

#include <QLocale>

class QFileDialog;
class QMessageBox;
class QRect;
class QWidget;

// The window a dialog belongs to: the active one; while none is active (a
// dialog raised during start-up, under the splash that stays on top), the
// stay-on-top window showing, so that the dialog opens above it.
QWidget* dialogParent();
// A dialog over a stay-on-top window stays on top too.
void keepAboveParent(QWidget* dialog);

// The language of the dates in the file dialogs: the program's.
QLocale fileDialogLocale();
// Makes a file dialog show its files' dates in the program's language.
void datesInLanguage(QFileDialog& dialog);
// A message box at least as wide as its title needs, so that the window
// manager does not elide the title (a question names what it destroys there).
void widenForTitle(QMessageBox& box);
// A message box whose text would make it taller than the screen's available
// area shows the text in a pane that scrolls, as high as the area allows,
// so that the whole box and its buttons stay on the screen. A box that fits
// is left as it is. Call it once the buttons are in.
void fitToScreen(QMessageBox& box, const QRect& available);

// Real dialogs. Styles map to icons and buttons in one table. Once a
// message box is answered the windows are drawn again before the program
// goes on, so that no answered box stays on the screen through a long step.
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
