// The window-less host's pause and timer, and the rig that wires the adapter, the host and the
// link as the window does.

#include "serial_link_host.h"

#include <QThread>

#include "wait_until.h"

namespace ornak::test {

namespace {
constexpr int kTickMs = 1000;
}

void SerialLinkHost::pause(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void SerialLinkHost::startTimer() {
    // A running timer keeps its period.
    if (!m_timer.isActive()) {
        m_timer.start(kTickMs);
    }
}

SerialLinkRig::SerialLinkRig(const SettingsStore& store) : port(store), link(port, host) {
    host.m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&port, &QtSerialPort::bytesArrived, [this] { link.onBytesArrived(); });
    QObject::connect(&host.m_timer, &QTimer::timeout, [this] { link.onTick(); });
    host.m_timer.start(kTickMs);  // ticks from the start, as the window's Timer1
}

bool SerialLinkRig::waitForMessages(std::size_t count, int timeoutMs) {
    return waitUntil([&] { return host.m_messages.size() >= count; }, timeoutMs);
}

}  // namespace ornak::test
