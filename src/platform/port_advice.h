#pragma once
// What to tell a user whose port did not open: the facts about the device that say why (its
// group, the program that holds it, the ports that do exist) and the advice made of them.

#include <string>
#include <vector>

#include "link/port_status.h"
#include "settings/port_list.h"
#include "settings/port_setting.h"

namespace ornak {

// A program that has the device open.
struct PortHolder {
    long pid = 0;
    std::string name;  // "minicom"
};

// Who may open the device, and what this process is.
struct DeviceAccess {
    bool known = false;  // the device could be looked at
    bool characterDevice = false;
    std::string owner;
    std::string group;
    std::string mode;              // "crw-rw----"
    bool groupMayOpen = false;     // a group other than root's may read and write it
    std::string userName;          // the user this process runs as
    bool userInGroup = false;      // the group database counts the user in the device's group
    bool sessionHasGroup = false;  // this process already runs with that group
};

struct PortFacts {
    std::string device;  // as the port number names it
    DeviceAccess access;
    std::vector<PortHolder> holders;
    std::vector<ListedPort> existing;  // the serial ports there are
};

// Who reads the advice, and so where a port is chosen: the Setup dialog's list of serial ports
// in the window, --device and "ornak-cli ports" on the command line.
enum class AdviceFor { Window, CommandLine };

// The lines of advice under the reason of a failed open, for a person: what to do about
// `fault` given these facts. Empty when there is nothing to add.
std::string portAdvice(PortFault fault, const PortFacts& facts, PortNaming naming,
                       AdviceFor reader = AdviceFor::Window);

}  // namespace ornak
