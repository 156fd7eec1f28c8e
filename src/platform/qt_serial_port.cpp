#include "platform/qt_serial_port.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QThread>
#include <cerrno>
#include <cstring>

#include "platform/link_directory.h"
#include "platform/port_advice.h"
#include "platform/port_facts.h"
#include "platform/qt_port_enumerator.h"
#include "settings/port_setting.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#endif

namespace ornak {

Q_LOGGING_CATEGORY(lcSerial, "ornak.serial", QtWarningMsg)

namespace {

// takeInput never reads for longer than this, even while the line is flooded with bytes.
constexpr int kTakeLimitMs = 50;
constexpr int kDrainPollMs = 1;

// Errors after which the device is no longer there: the adapter was unplugged, the line hung
// up (a read that returns nothing), or the driver reports an I/O error.
bool meansDeviceGone(QSerialPort::SerialPortError error) {
    switch (error) {
        case QSerialPort::ResourceError:
        case QSerialPort::ReadError:
        case QSerialPort::WriteError:
        case QSerialPort::DeviceNotFoundError:
            return true;
        default:
            return false;
    }
}

}  // namespace

QtSerialPort::QtSerialPort(const SettingsStore& store, QObject* parent)
    : NotifyingSerialPort(parent), m_store(store) {
    connect(&m_port, &QSerialPort::readyRead, this, &QtSerialPort::onReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &QtSerialPort::onError);
}

QtSerialPort::~QtSerialPort() = default;

bool QtSerialPort::isOpen() const {
    return m_port.isOpen() && !m_deviceGone;
}

void QtSerialPort::setPortNumber(std::int16_t number) {
    if (!isOpen()) {
        m_number = number;
    }
}

PortStatus QtSerialPort::open() {
    if (isOpen()) {
        return PortStatus::success();
    }
    if (m_port.isOpen()) {
        closeGone();
    }
    if (m_number < 1) {
        return PortStatus::failure(PortFault::NoSuchNumber,
                                   "Port number " + std::to_string(m_number) +
                                       " names no serial port; port numbers start at 1.");
    }
    const std::optional<std::string> device = PortDeviceName(m_number, m_store);
    if (!device || device->empty()) {
        return PortStatus::failure(
            PortFault::NoSuchNumber,
            "Port number " + std::to_string(m_number) + " names no device on this computer.");
    }
    const QString name = QString::fromStdString(*device);
    m_port.setPortName(name);
    m_deviceGone = false;
    m_goneReason.clear();
    if (!m_port.open(QIODevice::ReadWrite)) {
        const QString reason = name + ": " + m_port.errorString();
        qCDebug(lcSerial) << "open failed:" << reason;
        return openFailure(m_port.error(), *device, reason);
    }
    // 9600 baud, 8 data bits, no parity, 1 stop bit; no flow control, so that a panel that
    // does not drive the modem lines still receives every frame.
    const bool configured =
        m_port.setBaudRate(QSerialPort::Baud9600) && m_port.setDataBits(QSerialPort::Data8) &&
        m_port.setParity(QSerialPort::NoParity) && m_port.setStopBits(QSerialPort::OneStop) &&
        m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!configured) {
        const QString reason = name + ": " + m_port.errorString();
        const QSerialPort::SerialPortError error = m_port.error();
        m_port.close();
        return openFailure(error, *device, reason);
    }
    // Bytes that waited in the device before it was opened answer nothing the editor sent.
    m_port.clear(QSerialPort::Input);
    m_port.clearError();
    qCDebug(lcSerial) << "opened" << name;
    return PortStatus::success();
}

PortStatus QtSerialPort::notOpen() const {
    if (m_goneReason.isEmpty()) {
        return PortStatus::failure("The port is not open.");
    }
    return PortStatus::failure(PortFault::DeviceGone, m_goneReason.toStdString());
}

PortStatus QtSerialPort::write(const Bytes& frame) {
    if (!isOpen()) {
        return notOpen();
    }
    const qint64 size = static_cast<qint64>(frame.size());
    const qint64 written = m_port.write(reinterpret_cast<const char*>(frame.data()), size);
    if (written != size) {
        return failWith(m_port.errorString());
    }
    return PortStatus::success();
}

PortStatus QtSerialPort::drain() {
    if (!isOpen()) {
        return notOpen();
    }
    QElapsedTimer clock;
    clock.start();
    while (m_port.bytesToWrite() > 0) {
        const qint64 left = kDrainTimeoutMs - clock.elapsed();
        if (left <= 0 || !m_port.waitForBytesWritten(static_cast<int>(left))) {
            if (m_port.error() != QSerialPort::TimeoutError &&
                m_port.error() != QSerialPort::NoError) {
                return failWith(m_port.errorString());
            }
            if (clock.elapsed() >= kDrainTimeoutMs) {
                m_port.clearError();
                return PortStatus::failure(PortFault::TimedOut,
                                           "The port did not send the data within " +
                                               std::to_string(kDrainTimeoutMs / 1000) + " s.");
            }
        }
    }
    return osDrain(kDrainTimeoutMs, clock);
}

PortStatus QtSerialPort::osDrain(qint64 deadlineMs, const QElapsedTimer& clock) {
#ifdef Q_OS_WIN
    Q_UNUSED(deadlineMs);
    Q_UNUSED(clock);
    if (!FlushFileBuffers(reinterpret_cast<HANDLE>(m_port.handle()))) {
        return failWith(
            QStringLiteral("The port did not send the data (error %1).").arg(GetLastError()));
    }
    return PortStatus::success();
#else
    // tcdrain has no time limit, so first wait, bounded, until the driver's queue is empty;
    // tcdrain then only waits for the last bytes in the hardware.
    const int fd = static_cast<int>(m_port.handle());
    for (;;) {
        int queued = 0;
        if (ioctl(fd, TIOCOUTQ, &queued) != 0 || queued <= 0) {
            break;
        }
        if (clock.elapsed() >= deadlineMs) {
            return PortStatus::failure(PortFault::TimedOut,
                                       "The port did not send the data within " +
                                           std::to_string(deadlineMs / 1000) + " s.");
        }
        if (m_drainWait) {
            m_drainWait(kDrainPollMs);
        } else {
            QThread::msleep(kDrainPollMs);
        }
    }
    if (tcdrain(fd) != 0 && errno != ENOTTY && errno != EINVAL) {
        return failWith(QString::fromLocal8Bit(std::strerror(errno)));
    }
    return PortStatus::success();
#endif
}

Bytes QtSerialPort::takeInput() {
    if (!m_port.isOpen()) {
        return {};
    }
    // Bytes that reached the device during the caller's pause are still in the operating
    // system: QSerialPort moves them into its buffer only when it reads the device again.
    m_taking = true;
    QElapsedTimer clock;
    clock.start();
    while (!m_deviceGone && clock.elapsed() < kTakeLimitMs && m_port.waitForReadyRead(0)) {
    }
    m_taking = false;
    if (m_port.error() == QSerialPort::TimeoutError) {
        m_port.clearError();
    }
    const QByteArray data = m_port.readAll();
    qCDebug(lcSerial) << "took" << data.size() << "bytes";
    return Bytes(data.begin(), data.end());
}

bool QtSerialPort::inputWaiting() const {
    return isOpen() && m_port.bytesAvailable() > 0;
}

void QtSerialPort::holdInput(bool held) {
    if (!held) {
        for (const QPointer<QSocketNotifier>& notifier : m_heldNotifiers) {
            if (notifier) {
                notifier->setEnabled(true);
            }
        }
        m_heldNotifiers.clear();
        return;
    }
    // QSerialPort reads the device when its read notifier fires (on Unix a child of it); an
    // event loop that runs during the link's pause would otherwise read it.
    for (QSocketNotifier* notifier : m_port.findChildren<QSocketNotifier*>()) {
        if (notifier->type() == QSocketNotifier::Read && notifier->isEnabled()) {
            notifier->setEnabled(false);
            m_heldNotifiers.emplace_back(notifier);
        }
    }
}

void QtSerialPort::onReadyRead() {
    if (m_taking || m_arrivalQueued) {
        return;
    }
    // Announced from the event loop, not from inside QSerialPort's own signal: QSerialPort
    // sends no further readyRead while a slot of it runs, and the link's handler may show a
    // modal box during which later arrivals must still be announced.
    m_arrivalQueued = true;
    QMetaObject::invokeMethod(this, &QtSerialPort::announceArrival, Qt::QueuedConnection);
}

void QtSerialPort::announceArrival() {
    m_arrivalQueued = false;
    if (isOpen() && m_port.bytesAvailable() > 0) {
        emit bytesArrived();
    }
}

bool QtSerialPort::lineHungUp() const {
#ifdef Q_OS_WIN
    return false;
#else
    pollfd line{static_cast<int>(m_port.handle()), POLLIN, 0};
    return poll(&line, 1, 0) == 1 && (line.revents & (POLLHUP | POLLERR)) != 0;
#endif
}

void QtSerialPort::onError(QSerialPort::SerialPortError error) {
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError) {
        return;
    }
    qCDebug(lcSerial) << "error" << error << m_port.errorString();
    if (!m_port.isOpen() || !meansDeviceGone(error) || m_deviceGone) {
        return;
    }
    // A hung-up line keeps reporting itself until the port is closed; close it as soon as
    // QSerialPort has finished its own handling of this error.
    m_deviceGone = true;
    // A read error on a hung-up line carries no reason of its own (the read returned nothing):
    // QSerialPort names whatever error number was left over by an earlier call, a read error
    // or a resource error, so a line the system reports hung up is named as such.
    const bool leftOver = error == QSerialPort::ReadError || lineHungUp();
    m_goneReason = leftOver
                       ? QStringLiteral("%1: the device can no longer be read (disconnected?).")
                             .arg(m_port.portName())
                       : QStringLiteral("%1: the device stopped working (%2).")
                             .arg(m_port.portName(), m_port.errorString());
    if (!m_closeQueued) {
        m_closeQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_closeQueued = false;
                if (m_deviceGone && m_port.isOpen()) {
                    closeGone();
                }
            },
            Qt::QueuedConnection);
    }
}

void QtSerialPort::closeGone() {
    qCDebug(lcSerial) << "closing" << m_port.portName();
    m_port.close();
    m_port.clearError();
}

PortStatus QtSerialPort::failWith(const QString& reason) {
    const QSerialPort::SerialPortError error = m_port.error();
    std::string text = (m_port.portName() + ": " + reason).toStdString();
    PortFault fault = PortFault::Other;
    if (meansDeviceGone(error) || m_deviceGone) {
        fault = PortFault::DeviceGone;
        // The error handler has already said what became of the device; QSerialPort's own text
        // for a hung-up line is whatever errno held before ("Inappropriate ioctl for device").
        if (!m_goneReason.isEmpty()) {
            text = m_goneReason.toStdString();
        }
        m_deviceGone = true;
        closeGone();
    } else {
        m_port.clearError();
    }
    return PortStatus::failure(fault, text);
}

PortFault QtSerialPort::openFault(QSerialPort::SerialPortError error, const PortFacts& facts) {
#ifdef Q_OS_WIN
    Q_UNUSED(facts);
    switch (error) {
        case QSerialPort::DeviceNotFoundError:
            return PortFault::Missing;
        case QSerialPort::PermissionError:
            // Windows refuses a port that another program has open as "access denied".
            return PortFault::Busy;
        default:
            return PortFault::Other;
    }
#else
    if (error == QSerialPort::DeviceNotFoundError) {
        return PortFault::Missing;
    }
    if (error == QSerialPort::PermissionError) {
        // The serial library reports a refused open, a held lock and a busy device alike. A
        // device this user cannot even look at (a folder on its path is closed) is refused.
        return facts.access.known && mayReadAndWrite(facts.device) ? PortFault::Busy
                                                                   : PortFault::Permission;
    }
    if (facts.access.known && !facts.access.characterDevice) {
        return PortFault::NotASerialPort;
    }
    return PortFault::Other;
#endif
}

PortStatus QtSerialPort::openFailure(QSerialPort::SerialPortError error, const std::string& device,
                                     const QString& reason) {
    PortFacts facts;
    facts.device = device;
    facts.access = deviceAccess(device);
    const PortFault fault = openFault(error, facts);
    if (fault == PortFault::Missing || fault == PortFault::NotASerialPort) {
        facts.existing =
            listPorts(QtPortEnumerator().ports(), LinkDirectory().links(), hostPortNaming());
    } else if (fault == PortFault::Busy) {
        // The device may be held under one of its stable names as well.
        std::vector<std::string> links;
        const std::string resolved =
            QFileInfo(QString::fromStdString(device)).canonicalFilePath().toStdString();
        for (const DeviceLink& link : LinkDirectory().links()) {
            if (link.target == resolved) {
                links.push_back(link.path);
            }
        }
        facts.holders = findPortHolders(device, links, defaultLockDirectories());
    }
    std::string text = reason.toStdString();
    if (const std::string advice = portAdvice(fault, facts, hostPortNaming(), m_adviceFor);
        !advice.empty()) {
        text += "\n\n" + advice;
    }
    return PortStatus::failure(fault, text);
}

}  // namespace ornak
