#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

// Answers modal forms as they open: each step waits for a modal window of
// its name and then acts on it (typing, clicking) from the event loop that
// the form's exec() runs. A step acts on a window other than the one the
// previous step used, unless it is marked sameWindow (the window stayed open).
class DialogDriver : public QObject {
public:
    using Action = std::function<void(QWidget*)>;

    DialogDriver() {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
        m_clock.start();
    }
    ~DialogDriver() override {
        for (const auto& s : m_steps)
            ADD_FAILURE() << "form " << s.name.toStdString() << " never opened";
    }

    DialogDriver& then(const QString& name, Action action, bool sameWindow = false) {
        m_steps.push_back({name, std::move(action), sameWindow});
        return *this;
    }
    bool finished() const { return m_steps.empty(); }

private:
    struct Step {
        QString name;
        Action action;
        bool sameWindow;
    };

    void poll() {
        QWidget* w = QApplication::activeModalWidget();
        if (m_stuck || (!m_steps.empty() && m_clock.elapsed() > 15000)) {
            // A form the script did not expect is blocking: close every form so the test ends.
            if (!m_stuck) ADD_FAILURE() << "forms still expected: " << m_steps.front().name.toStdString();
            m_stuck = true;
            m_steps.clear();
            if (auto* d = qobject_cast<QDialog*>(w)) d->done(QDialog::Rejected);
            return;
        }
        if (m_pending || m_steps.empty()) return;
        if (!w || !w->isVisible() || w->objectName() != m_steps.front().name) return;
        if ((w == m_last.data()) != m_steps.front().sameWindow) return;
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        m_pending = true;
        QPointer<QWidget> target(w);
        QMetaObject::invokeMethod(
            this,
            [this, target, step] {
                m_pending = false;
                m_last = target;
                if (target) step.action(target);
            },
            Qt::QueuedConnection);
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    bool m_stuck = false;
    std::deque<Step> m_steps;
    QPointer<QWidget> m_last;
    bool m_pending = false;
};
