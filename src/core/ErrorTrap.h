#pragma once

#include "Prompts.h"
#include "RuntimeError.h"

#include <QString>
#include <exception>
#include <functional>
#include <initializer_list>
#include <utility>

// Shows a trapped error the way every titled procedure does: the
// description in an information box titled with the procedure's title.
void reportError(const QString& title, const QString& description);

// Runs the body of a titled procedure. A failure is reported with the
// procedure's title and the procedure's failure value is returned.
template <class R, class F> R trapped(const QString& title, R failureValue, F&& body) {
    try {
        return std::forward<F>(body)();
    } catch (...) {
        reportError(title, describeException(std::current_exception()));
        return failureValue;
    }
}

// The same for a procedure without result; returns false after a failure.
template <class F> bool trappedVoid(const QString& title, F&& body) {
    try {
        std::forward<F>(body)();
        return true;
    } catch (...) {
        reportError(title, describeException(std::current_exception()));
        return false;
    }
}

// Runs a list of steps, reporting each failure with the title and going on
// with the next step. The failure flag stays set once a step fails; with
// skipAfterFailure the later steps are skipped while it is set.
class StepRunner {
public:
    explicit StepRunner(QString title, bool skipAfterFailure = false)
        : m_title(std::move(title)), m_skipAfterFailure(skipAfterFailure) {}

    // Runs one step; returns whether it ran and succeeded.
    bool step(const std::function<void()>& body);
    // A step that reports its own outcome: false sets the failure flag without a box.
    bool check(const std::function<bool()>& body);
    void run(std::initializer_list<std::function<void()>> steps) {
        for (const auto& s : steps)
            step(s);
    }

    bool failed() const { return m_failed; }
    void setFailed() { m_failed = true; }
    const QString& title() const { return m_title; }

private:
    QString m_title;
    bool m_skipAfterFailure;
    bool m_failed = false;
};
