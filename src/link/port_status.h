#pragma once
// The outcome of an operation on the serial port: success, or failure with what happened (its
// kind, for callers and tests) and the reason the operating system gave, with advice for the user.

#include <string>

namespace ornak {

// What kept a port from working, beside the reason's text.
enum class PortFault {
    None,            // success
    NoSuchNumber,    // the port number names no device (below 1)
    Missing,         // the device does not exist (adapter not plugged in)
    Permission,      // this user may not open the device
    Busy,            // another program holds the device
    NotASerialPort,  // the name is a file or device that is no serial port
    DeviceGone,      // the device went away or failed while in use
    TimedOut,        // the data did not leave the port in time
    Other,
};

struct PortStatus {
    bool ok = true;
    std::string reason;  // empty on success
    PortFault fault = PortFault::None;

    static PortStatus success() { return {}; }
    static PortStatus failure(std::string why) { return failure(PortFault::Other, std::move(why)); }
    static PortStatus failure(PortFault kind, std::string why) {
        return {false, std::move(why), kind};
    }
};

}  // namespace ornak
