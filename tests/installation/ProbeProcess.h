#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// A probe program run as a separate copy of the program, driven over its
// stdin and stdout. Every wait is bounded.
class Probe {
public:
    Probe();
    ~Probe();
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    // Sends one command and returns its answer line; boxes shown meanwhile go to boxes().
    QString call(const QString& command, int timeoutMs = 15000);
    // The two halves of call(), so that several probes can be started on one command at once.
    void send(const QString& command);
    QString reply(int timeoutMs = 15000);

    // Waits for a "NOTE text" line the probe prints while it works.
    bool waitForNote(const QString& text, int timeoutMs = 15000);
    void kill(); // SIGKILL, then waits for the end
    bool running() const;
    qint64 pid() const { return m_process.processId(); }
    const QStringList& boxes() const { return m_boxes; }
    void clearBoxes() { m_boxes.clear(); }

private:
    // The next line that is neither a box nor a note; "" when none came in time.
    bool nextLine(QString& line, int timeoutMs);

    QProcess m_process;
    QStringList m_boxes;
    QStringList m_notes;
    QStringList m_answers; // answers read while waiting for a note
};

// Sends one command to every probe, then collects the answers in order.
QStringList callAll(const std::vector<std::unique_ptr<Probe>>& probes, const QString& command);
