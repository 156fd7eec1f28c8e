// Advice for a port that does not open: join the device's group, close the program holding it,
// or choose one of the ports that exist.

#include "platform/port_advice.h"

namespace ornak {

namespace {

// A box with more lines than this no longer fits on a laptop's screen.
constexpr std::size_t kListedMax = 8;
// The group that Debian, Ubuntu and Fedora give serial devices.
constexpr const char* kSerialGroup = "dialout";

// Both forms end with the way to choose a port in the reader's own surface, so the text must match
// what the window or the command line offers.
std::string existingPorts(const std::vector<ListedPort>& ports, AdviceFor reader) {
    const bool window = reader == AdviceFor::Window;
    if (ports.empty()) {
        return window ? "This computer has no serial ports now. Plug in the adapter: it shows in "
                        "the Setup dialog's list of serial ports within two seconds."
                      : "This computer has no serial ports now. Plug in the adapter: "
                        "\"ornak-cli ports\" lists it once it is there.";
    }
    std::string text = "The serial ports on this computer:\n";
    for (std::size_t i = 0; i < ports.size() && i < kListedMax; ++i) {
        text += "    " + describeListedPort(ports[i]) + "\n";
    }
    // Sizes are unsigned, so the subtraction is made only when the list is longer than the limit:
    // 11 ports give 8 lines and "and 3 more", while exactly 8 give no extra line.
    if (ports.size() > kListedMax) {
        text += "    and " + std::to_string(ports.size() - kListedMax) + " more\n";
    }
    return text + (window ? "Choose one in the Setup dialog's list and press OK to make it this "
                            "port."
                          : "Give one with --device PATH; \"ornak-cli ports\" lists them with "
                            "their stable paths.");
}

// The -a matters: with -G alone, usermod would replace the user's other supplementary groups
// instead of adding one. $USER is left for the shell to expand.
std::string joinCommand(const std::string& group) {
    return "    sudo usermod -aG " + group + " $USER\n";
}

constexpr const char* kNewLogin =
    "and log out and log in again: a new group counts from the next login.";

// The checks run from the device to the user to the session, and each text relies on the earlier
// ones having passed. Changing their order would, for example, tell someone to join a group that
// cannot open the device anyway.
std::string permissionAdvice(const PortFacts& facts) {
    const DeviceAccess& access = facts.access;
    // Without a look at the device its owner, group and mode are blank, so there is nothing true
    // to say about them.
    if (!access.known) {
        return {};
    }
    const std::string device = facts.device + " (owner " + access.owner + ", group " +
                               access.group + ", " + access.mode + ")";
    // Joining the device's present group would not help here, so the device has to change first.
    // Mode 0660 gives owner and group read and write and everyone else nothing, which is why
    // joining the group is still the second step.
    if (!access.groupMayOpen) {
        return device + " may be opened by its owner only. A udev rule can give it to the group " +
               kSerialGroup + " with read and write access (GROUP=\"" + kSerialGroup +
               "\", MODE=\"0660\"). Then add yourself (" + access.userName + ") to that group:\n" +
               joinCommand(kSerialGroup) + kNewLogin;
    }
    if (!access.userInGroup) {
        return device + " may be opened by the members of group " + access.group +
               ". Add yourself (" + access.userName + ") to it:\n" + joinCommand(access.group) +
               kNewLogin;
    }
    // The group database changes at once, but a running process keeps the groups it started with,
    // so the two flags differ between joining and the next login.
    if (!access.sessionHasGroup) {
        return "You (" + access.userName + ") are a member of group " + access.group +
               ", which may open " + facts.device +
               ", but this login began before you joined it: log out and log in again, as a new "
               "group counts from the next login.";
    }
    // Reached only when the group may open the device and this process has that group, so the
    // ordinary permission bits do not explain the refusal.
    return "You are in group " + access.group + ", which may open " + facts.device +
           "; something else forbids it (an access control list or a security policy).";
}

std::string busyAdvice(const PortFacts& facts) {
    // No holder found does not mean none exists: another user's processes may be hidden from this
    // one, so the text names likely programs instead.
    if (facts.holders.empty()) {
        return "Another program holds it open: a terminal program such as minicom or screen, or "
               "a second editor. Close it and try again, or choose another port.";
    }
    std::string names;
    for (std::size_t i = 0; i < facts.holders.size(); ++i) {
        const PortHolder& holder = facts.holders[i];
        // A holder without a name is still told apart by its pid, as in "minicom (process 412), a
        // program (process 977)".
        names += (i ? ", " : "") + (holder.name.empty() ? std::string("a program") : holder.name) +
                 " (process " + std::to_string(holder.pid) + ")";
    }
    return "It is held by " + names + ". Close " +
           (facts.holders.size() == 1 ? "that program" : "those programs") +
           " and try again, or choose another port.";
}

}  // namespace

// The fault picks the advice and the facts fill it in. Under Windows naming, a permission fault
// goes to the busy advice, which has a text even with no holders known, whereas the permission
// advice would be empty without access facts. Faults not listed give an empty string.
std::string portAdvice(PortFault fault, const PortFacts& facts, PortNaming naming,
                       AdviceFor reader) {
    switch (fault) {
        case PortFault::Missing:
            return "The device does not exist: is the adapter plugged in? " +
                   existingPorts(facts.existing, reader);
        case PortFault::NotASerialPort:
            return facts.device + " is no serial port. " + existingPorts(facts.existing, reader);
        case PortFault::Permission:
            // Windows refuses a port that another program has open as "access denied".
            return naming == PortNaming::Windows ? busyAdvice(facts) : permissionAdvice(facts);
        case PortFault::Busy:
            return busyAdvice(facts);
        default:
            return {};
    }
}

}  // namespace ornak
