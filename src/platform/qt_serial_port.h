#pragma once
// Platform adapters: the editor's serial port over QSerialPort, and its settings store over
// QSettings. No widget touches the port; the window connects bytesArrived() to the link.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSerialPort>
#include <QSocketNotifier>
#include <functional>
#include <vector>

#include "platform/notifying_serial_port.h"
#include "platform/port_advice.h"
#include "settings/settings_store.h"

namespace ornak {

class QtSerialPort : public NotifyingSerialPort {
    Q_OBJECT

public:
    // The longest a frame may take to leave the port before the write counts as failed.
    static constexpr int kDrainTimeoutMs = 3000;

    // store names the device of a port number ("Ports/n"); it must outlive the adapter.
    explicit QtSerialPort(const SettingsStore& store, QObject* parent = nullptr);
    ~QtSerialPort() override;

    // Open, and not found gone since: a port whose device disappeared counts as closed, so
    // the next command opens it again.
    bool isOpen() const override;
    void setPortNumber(std::int16_t number) override;
    std::int16_t portNumber() const override { return m_number; }
    PortStatus open() override;
    PortStatus write(const Bytes& frame) override;
    PortStatus drain() override;
    Bytes takeInput() override;
    // Bytes in the port's buffer (bytes still in the system announce themselves when read).
    bool inputWaiting() const override;
    void holdInput(bool held) override;
    void setDrainWait(std::function<void(int milliseconds)> wait) override {
        m_drainWait = std::move(wait);
    }

    // Who reads the advice under a port that does not open; the window unless told.
    void setAdviceFor(AdviceFor reader) { m_adviceFor = reader; }

    // The device the port was last opened on, for diagnostics and tests.
    QString deviceName() const { return m_port.portName(); }

    // bytesArrived() is emitted from the event loop, once for each arrival that is not taken by
    // takeInput() first; never when no byte waits.

private:
    // Whether the system reports the open line hung up (the other end went away).
    bool lineHungUp() const;
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    void announceArrival();
    // Drops the port after its device went away (unplugged, I/O error).
    void closeGone();
    PortStatus failWith(const QString& reason);
    PortStatus notOpen() const;
    // A port that did not open: the reason, with what to do about it (join the device's
    // group, close the program holding it, choose one of the ports that exist).
    PortStatus openFailure(QSerialPort::SerialPortError error, const std::string& device,
                           const QString& reason);
    static PortFault openFault(QSerialPort::SerialPortError error, const PortFacts& facts);
    PortStatus osDrain(qint64 deadlineMs, const QElapsedTimer& clock);

    const SettingsStore& m_store;
    QSerialPort m_port;
    // The read notifiers turned off by holdInput, turned on again when it ends.
    std::vector<QPointer<QSocketNotifier>> m_heldNotifiers;
    std::function<void(int)> m_drainWait;
    std::int16_t m_number = 1;
    bool m_deviceGone = false;
    QString m_goneReason;
    bool m_taking = false;         // inside takeInput: the port is being read by us
    bool m_arrivalQueued = false;  // an announcement waits in the event loop
    bool m_closeQueued = false;
    AdviceFor m_adviceFor = AdviceFor::Window;
};

}  // namespace ornak
