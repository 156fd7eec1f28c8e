#pragma once
// What the link asks of the serial port. The platform adapter implements it over the real
// port; the link's tests implement it over a script.

#include <cstdint>

#include "link/port_status.h"
#include "protocol/bytes.h"

namespace ornak {

class SerialPort {
public:
    virtual ~SerialPort() = default;

    virtual bool isOpen() const = 0;
    // Chooses the port that open() opens. Ignored while the port is open.
    virtual void setPortNumber(std::int16_t number) = 0;
    virtual std::int16_t portNumber() const = 0;
    // Opens the chosen port at 9600 baud, 8 data bits, no parity, 1 stop bit, and from then on
    // reports every arrival of bytes to its owner.
    virtual PortStatus open() = 0;
    // Hands the whole frame to the port. Does not wait for it to leave.
    virtual PortStatus write(const Bytes& frame) = 0;
    // Waits until every written byte has left the port, within a bounded time; running past
    // that bound is a failure.
    virtual PortStatus drain() = 0;
    // Takes and removes every byte that has arrived and waits in the port (possibly none).
    virtual Bytes takeInput() = 0;
};

}  // namespace ornak
