#pragma once
// A serial port that tells its owner, through a Qt signal, that bytes arrived. The real adapter
// and the tests' scripted ports derive from it, so the window takes any of them as one type and
// connects the signal in its own wiring.

#include <QObject>

#include "link/serial_port.h"

namespace ornak {

class NotifyingSerialPort : public QObject, public SerialPort {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // Bytes arrived and wait in the port. Emitted from the event loop, never from inside a
    // call the link made on the port.
    void bytesArrived();
};

}  // namespace ornak
