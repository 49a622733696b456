/*
 * Answers the program's questions during tests. Construction installs the object as the current
 * prompts and destruction removes it, failing the test for each scripted answer never used. Every
 * override passes through next, which logs the call, consumes the front script entry only when its
 * kind and text match, and otherwise answers with a default. Calls and script persist until clear.
 */
#include "FakePrompts.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

FakePrompts::FakePrompts() {
    setPrompts(this);
}

FakePrompts::~FakePrompts() {
    setPrompts(nullptr);
    for (const auto& e : m_script)
        ADD_FAILURE() << "Expected " << e.kind.toStdString() << " containing \""
                      << e.textContains.toStdString() << "\" never came";
}

FakePrompts& FakePrompts::expectMessage(const QString& textContains, int answer) {
    m_script.push_back({QStringLiteral("message"), textContains, answer, {}});
    return *this;
}
FakePrompts& FakePrompts::expectInput(const QString& textContains, const QString& answer) {
    m_script.push_back({QStringLiteral("input"), textContains, Msg::Ok, answer});
    return *this;
}
FakePrompts& FakePrompts::expectMenu(const QString& entryContains, int answer) {
    m_script.push_back({QStringLiteral("menu"), entryContains, answer, {}});
    return *this;
}
// The kind names the dialog, such as "openFile", "saveFile" or "chooseFolder"; the empty text
// matches any folder or path.
FakePrompts& FakePrompts::expectFile(const QString& kind, const QString& answer) {
    m_script.push_back({kind, {}, Msg::Ok, answer});
    return *this;
}
FakePrompts& FakePrompts::expectAddress(const QString& textContains) {
    m_script.push_back({QStringLiteral("openAddress"), textContains, Msg::Ok, {}});
    return *this;
}

FakePrompts& FakePrompts::expectChoice(const QString& titleContains, int row) {
    m_script.push_back({QStringLiteral("choice"), titleContains, row, {}});
    return *this;
}

// Counts message boxes only, not other kinds of question.
int FakePrompts::messageCount() const {
    int n = 0;
    for (const auto& c : m_calls)
        n += c.kind == QLatin1String("message");
    return n;
}

void FakePrompts::clear() {
    m_calls.clear();
    m_script.clear();
}

FakePrompts::Expected FakePrompts::next(const Call& call) {
    m_calls.push_back(call);
    const QCursor* cursor = QGuiApplication::overrideCursor();
    // Records whether a wait cursor was overriding the cursor when the question came.
    m_calls.back().reloj = cursor && cursor->shape() == Qt::WaitCursor;
    // A choice is recognised by its title, every other question by its text.
    const QString& matched = call.kind == QLatin1String("choice") ? call.title : call.text;
    // Only the front entry is tried, so the script must be met in order; a mismatch leaves it in
    // place for a later call.
    if (!m_script.empty() && m_script.front().kind == call.kind &&
        matched.contains(m_script.front().textContains)) {
        Expected e = m_script.front();
        m_script.pop_front();
        return e;
    }
    // allowUnexpected only silences the failure; the default answer below still applies.
    if (!m_allowUnexpected)
        ADD_FAILURE() << "Unexpected " << call.kind.toStdString() << " titled \"" << call.title.toStdString()
                      << "\": " << call.text.toStdString();
    Expected e{call.kind, {}, Msg::Ok, {}};
    // An unscripted question takes its default button.
    static const int firstButton[] = {Msg::Ok, Msg::Ok, Msg::Abort, Msg::Yes, Msg::Yes, Msg::Retry};
    static const int secondButton[] = {Msg::Ok, Msg::Cancel, Msg::Retry, Msg::No, Msg::No, Msg::Cancel};
    // The style's button set indexes the two tables, and a default button of 1 or more picks the
    // second; index 3 answers Yes, or No when the default is the second button.
    int kind = Msg::buttonsOf(call.style) % 6;
    e.answer = Msg::defaultButtonOf(call.style) >= 1 ? secondButton[kind] : firstButton[kind];
    return e;
}

int FakePrompts::message(const QString& text, int style, const QString& title) {
    return next({QStringLiteral("message"), text, title, style}).answer;
}
QString FakePrompts::input(const QString& prompt, const QString& title, const QString&) {
    return next({QStringLiteral("input"), prompt, title, 0}).answerText;
}
int FakePrompts::popupMenu(const QStringList& entries) {
    const size_t pending = m_script.size();
    const int answer = next({QStringLiteral("menu"), entries.join(QLatin1Char('\n')), {}, 0}).answer;
    // The shrinking script shows whether a scripted entry answered; otherwise the default from
    // next is discarded for -1.
    return m_script.size() < pending ? answer : -1; // an unscripted menu closes without a choice
}
QString FakePrompts::openFile(const QString& title, const QString& folder, const QString&) {
    return next({QStringLiteral("openFile"), folder, title, 0}).answerText;
}
QString FakePrompts::saveFile(const QString& title, const QString& path, const QString&) {
    return next({QStringLiteral("saveFile"), path, title, 0}).answerText;
}
QString FakePrompts::chooseFolder(const QString& title, const QString& folder) {
    return next({QStringLiteral("chooseFolder"), folder, title, 0}).answerText;
}
// Always reports the address as opened, whether or not it was scripted.
bool FakePrompts::openAddress(const QString& address) {
    next({QStringLiteral("openAddress"), address, {}, 0});
    return true;
}

int FakePrompts::chooseFromList(const QString& title, const QStringList& rows, int) {
    const size_t pending = m_script.size();
    const int answer = next({QStringLiteral("choice"), rows.join(QLatin1Char('\n')), title, 0}).answer;
    // Unlike a message box, an unscripted list choice gives no default row, only -1.
    return m_script.size() < pending ? answer : -1; // an unscripted choice is cancelled
}
