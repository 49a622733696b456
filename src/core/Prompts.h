#pragma once

#include <QString>
#include <QStringList>

// Message-box styles and answers, as the program's texts and stored settings
// number them.
namespace Msg {
enum Style : int {
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};
enum Answer : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
inline int buttonsOf(int style) {
    return style & 0x0F;
}
inline int iconOf(int style) {
    return style & 0xF0;
}
inline int defaultButtonOf(int style) {
    return (style & 0xF00) >> 8;
} // 0 first, 1 second, 2 third
} // namespace Msg

// Every question the program puts to the user goes through here, so that
// tests can answer it from a script.
class Prompts {
public:
    virtual ~Prompts() = default;

    // A message box; returns one of Msg::Answer.
    virtual int message(const QString& text, int style, const QString& title) = 0;
    // An input box; returns the text typed, "" when cancelled.
    virtual QString input(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    // A popup menu at the mouse pointer; an entry "-" is a separator. Returns
    // the position (from 0) of the entry chosen, -1 when closed without a choice.
    virtual int popupMenu(const QStringList& entries);
    // File to open; "" when cancelled. filter as "Description (*.ext)".
    virtual QString openFile(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString saveFile(const QString& title, const QString& path, const QString& filter) = 0;
    virtual QString chooseFolder(const QString& title, const QString& folder) = 0;
    // Opens an address ("mailto:...", "https://...", a file) with the desktop's handler.
    virtual bool openAddress(const QString& address) = 0;
    // A modal choice of one row of a list; current is the row selected at
    // first (-1 none). Returns the chosen row, -1 when cancelled.
    virtual int chooseFromList(const QString& title, const QStringList& rows, int current);
};

// Every question reaches the implementation in use (the real dialogs of
// library/QtPrompts that the program installs at start-up, or a test's)
// through this one front: while it is asked, an hourglass that is up gives
// way to the normal cursor (its buttons are there to be clicked), and it is
// counted. Throws while none is installed.
Prompts& prompts();
// The implementation installed, for one that passes questions on to it.
Prompts& installedPrompts();
// Installs an implementation (not owned); nullptr uninstalls it.
void setPrompts(Prompts* implementation);
// How many questions have been put to the user so far: a step that asked
// something is told by a change of this number.
unsigned long promptsAsked();

// Shorthand used across the program.
inline int msgBox(const QString& text, int style, const QString& title) {
    return prompts().message(text, style, title);
}
