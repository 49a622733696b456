/*
 * Turns a caught exception into the text shown to the user, and runs a procedure's steps through
 * the trapping helpers, setting the runner's failure flag when a step throws or a check returns
 * false.
 */
#include "ErrorTrap.h"

QString describeException(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const RuntimeError& e) {
        return e.description();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    // Reached for a null pointer and for anything thrown that is not a std::exception.
    return QStringLiteral("Error inesperado");
}

void reportError(const QString& title, const QString& description) {
    prompts().message(description, Msg::Information, title);
}

bool StepRunner::step(const std::function<void()>& body) {
    if (m_failed && m_skipAfterFailure) return false;
    if (trappedVoid(m_title, body)) return true;
    m_failed = true;
    return false;
}

bool StepRunner::check(const std::function<bool()>& body) {
    if (m_failed && m_skipAfterFailure) return false;
    bool ok = trapped(m_title, false, body);
    if (!ok) m_failed = true;
    return ok;
}
