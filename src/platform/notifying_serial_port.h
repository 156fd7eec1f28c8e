#pragma once
// A serial port that tells its owner, through a Qt signal, that bytes arrived. The real adapter
// and the tests' scripted ports derive from it, so the window takes any of them as one type and
// connects the signal in its own wiring.

#include <QObject>
#include <functional>

#include "link/serial_port.h"

namespace ornak {

class NotifyingSerialPort : public QObject, public SerialPort {
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether bytes wait in the port now, taken or not; a notification of bytes that were
    // taken meanwhile is not handed on. Ports that cannot tell say yes.
    virtual bool inputWaiting() const { return true; }
    // While held the port does not read the device: bytes wait in the system, as they do
    // while the thread sleeps, and a line that went away is noticed at the next use. Ports
    // that are not read from the event loop ignore it.
    virtual void holdInput(bool /*held*/) {}
    // How the port waits while its output drains, in steps of a few milliseconds; empty: the
    // thread sleeps. The owner that sets one clears it before it goes away.
    virtual void setDrainWait(std::function<void(int milliseconds)> /*wait*/) {}

signals:
    // Bytes arrived and wait in the port. Emitted from the event loop, never from inside a
    // call the link made on the port.
    void bytesArrived();
};

}  // namespace ornak
