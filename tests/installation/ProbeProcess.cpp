/*
 * Runs the probe executable as a child process and talks to it over a line protocol. send writes
 * one command line. reply and waitForNote read through nextLine, which stores "BOX" lines in the
 * boxes, "NOTE" lines in the notes and every other line in the answer queue. Because answers are
 * queued, an answer read while waiting for a note is still returned by a later reply. callAll
 * sends to every probe before it reads any reply, so the commands run at the same time.
 */
#include "ProbeProcess.h"

#include <QDeadlineTimer>
#include <gtest/gtest.h>

Probe::Probe() {
    // The probe's stderr goes straight to the test output; only stdout carries the protocol.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(ORV_GESTORRED_PROBE), {});
    if (!m_process.waitForStarted(10000)) ADD_FAILURE() << "probe did not start";
}

Probe::~Probe() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.closeWriteChannel(); // the probe ends at the end of its input
        // Closing stdin asks the probe to end. If it has not ended within 5 s, it is killed so the
        // test never hangs.
        if (!m_process.waitForFinished(5000)) kill();
    }
}

void Probe::send(const QString& command) {
    m_process.write(command.toUtf8() + '\n');
    m_process.waitForBytesWritten(5000);
}

bool Probe::nextLine(QString& line, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // A box does not end the wait; the loop goes on to the next line.
        while (m_process.canReadLine()) {
            line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (line.startsWith(QLatin1String("BOX "))) {
                m_boxes << line.mid(4);
            } else if (line.startsWith(QLatin1String("NOTE "))) {
                m_notes << line.mid(5);
                return true;
            } else {
                m_answers << line;
                return true;
            }
        }
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning) return false;
        // remainingTime() can be 0, or -1, which Qt treats as no timeout. Clamping it to at least
        // 1 ms keeps every wait bounded.
        m_process.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    }
}

QString Probe::reply(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    QString line;
    while (m_answers.isEmpty()) {
        // A note read here is not an answer, so the loop keeps reading until an answer is queued
        // or the deadline passes.
        if (!nextLine(line, static_cast<int>(std::max<qint64>(1, deadline.remainingTime())))) {
            ADD_FAILURE() << "probe gave no answer";
            return QStringLiteral("<none>");
        }
    }
    return m_answers.takeFirst();
}

bool Probe::waitForNote(const QString& text, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    QString line;
    while (!m_notes.contains(text))
        if (!nextLine(line, static_cast<int>(std::max<qint64>(1, deadline.remainingTime())))) return false;
    return true;
}

QString Probe::call(const QString& command, int timeoutMs) {
    send(command);
    return reply(timeoutMs);
}

void Probe::kill() {
    m_process.kill();
    m_process.waitForFinished(5000);
}

bool Probe::running() const {
    return m_process.state() != QProcess::NotRunning;
}

// Each reply is read with its own 15 s default timeout, in probe order.
QStringList callAll(const std::vector<std::unique_ptr<Probe>>& probes, const QString& command) {
    for (const auto& p : probes)
        p->send(command);
    QStringList answers;
    for (const auto& p : probes)
        answers << p->reply();
    return answers;
}
