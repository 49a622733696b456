#pragma once

#include "core/Prompts.h"

#include <QString>
#include <deque>
#include <vector>

// Records every question the code puts to the user and answers from a
// script. A box that the script did not expect fails the test.
class FakePrompts : public Prompts {
public:
    struct Call {
        QString kind; // "message", "input", "openFile", "saveFile", "chooseFolder", "openAddress", "choice"
        QString text; // a choice's rows, one a line
        QString title;
        int style = 0;
        bool reloj = false; // the hourglass was up when it was asked
    };
    struct Expected {
        QString kind;
        QString textContains; // "" matches any text
        int answer = Msg::Ok;
        QString answerText;
    };

    FakePrompts();  // installs itself
    ~FakePrompts(); // uninstalls and fails on script entries never used

    // Scripts the next question.
    FakePrompts& expectMessage(const QString& textContains, int answer = Msg::Ok);
    FakePrompts& expectInput(const QString& textContains, const QString& answer);
    // A popup menu holding an entry that contains entryContains, answered
    // with an entry's position (-1 closes it without a choice).
    FakePrompts& expectMenu(const QString& entryContains, int answer);
    FakePrompts& expectFile(const QString& kind, const QString& answer);
    FakePrompts& expectAddress(const QString& textContains);
    // A list choice whose title contains titleContains, answered with a row (-1 cancels).
    FakePrompts& expectChoice(const QString& titleContains, int row);
    // Lets any message be answered with its default button, recorded but not scripted.
    void allowUnexpected(bool allow) { m_allowUnexpected = allow; }

    const std::vector<Call>& calls() const { return m_calls; }
    const Call& last() const { return m_calls.back(); }
    int messageCount() const;
    void clear();

    int message(const QString& text, int style, const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
    int popupMenu(const QStringList& entries) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& path, const QString& filter) override;
    QString chooseFolder(const QString& title, const QString& folder) override;
    bool openAddress(const QString& address) override;
    int chooseFromList(const QString& title, const QStringList& rows, int current) override;

private:
    Expected next(const Call& call);

    std::vector<Call> m_calls;
    std::deque<Expected> m_script;
    bool m_allowUnexpected = false;
};
