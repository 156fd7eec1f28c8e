#pragma once
// The scripted port (scripted_port.h) for window tests: on the interface the window takes, so
// that bytes a test puts on the line are announced with the signal the window listens to.

#include <utility>

#include "platform/notifying_serial_port.h"
#include "scripted_port.h"

namespace ornak::testing {

class FakeSerialPort : public test::Scripted<NotifyingSerialPort> {
public:
    // The panel sends these bytes: they wait in the port and the arrival is announced.
    void deliver(Bytes bytes) {
        arrive(0, std::move(bytes));
        emit bytesArrived();
    }
};

}  // namespace ornak::testing
