#pragma once
// ornak-port-holder as a test's other program on a serial port: started, it holds the port
// until released or the test ends; it dies with the test process, even one that crashes.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>

#include <QProcess>
#include <QString>

namespace ornak::faults {

class PortHolderProcess {
public:
    // A test failure unless the program says it holds the port.
    void hold(const QString& port) {
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_process.start(QStringLiteral(ORNAK_PORT_HOLDER_PATH), {port});
        ASSERT_TRUE(m_process.waitForReadyRead(5000));
        ASSERT_EQ(m_process.readLine().trimmed().toStdString(), "held");
    }

    // Lets go of the port, as its user closing the program does.
    void release() {
        m_process.closeWriteChannel();
        ASSERT_TRUE(m_process.waitForFinished(5000));
    }

    // Ends the program where it still runs; for a test's tear-down.
    void stop() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    qint64 processId() const { return m_process.processId(); }

private:
    QProcess m_process;
};

}  // namespace ornak::faults
