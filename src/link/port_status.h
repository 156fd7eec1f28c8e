#pragma once
// The outcome of an operation on the serial port: success, or failure with the reason the
// operating system gave ("Permission denied", "No such file or directory", ...).

#include <string>

namespace ornak {

struct PortStatus {
    bool ok = true;
    std::string reason;  // empty on success

    static PortStatus success() { return {}; }
    static PortStatus failure(std::string why) { return {false, std::move(why)}; }
};

}  // namespace ornak
