// The serial ports this computer has, in a person's order, each with its stable by-id name.

#include "settings/port_list.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <tuple>

namespace ornak {

namespace {

// Matches each serial port with the links that lead to it and finds which port numbers name it.
// listPorts sorts the reported ports and attaches their links; addMappedDevices then extends that
// same list from the "Ports/n" settings, so it has to run after listPorts to recognise what is
// already there. numbersNaming works on one finished entry. Posix paths are compared as normalised
// text, Windows names without regard to case. No state is kept here between calls.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    // The cast matters: std::tolower is undefined for negative values, which a plain char above
    // 127 can have.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Compares names with their runs of digits as numbers: "ttyS2" < "ttyS10", "COM2" < "COM10".
bool naturalLess(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            std::size_t endA = i;
            std::size_t endB = j;
            while (endA < a.size() && isDigit(a[endA])) {
                ++endA;
            }
            while (endB < b.size() && isDigit(b[endB])) {
                ++endB;
            }
            // Without their leading zeros, the longer run is the larger number.
            std::string_view runA = a.substr(i, endA - i);
            std::string_view runB = b.substr(j, endB - j);
            // A run of zeros only makes find_first_not_of return npos; std::min caps that at the
            // run's length, leaving an empty view. "007" and "7" both become "7" and compare
            // equal, and no integer conversion means a long run cannot overflow.
            runA.remove_prefix(std::min(runA.find_first_not_of('0'), runA.size()));
            runB.remove_prefix(std::min(runB.find_first_not_of('0'), runB.size()));
            if (runA.size() != runB.size()) {
                return runA.size() < runB.size();
            }
            if (runA != runB) {
                return runA < runB;
            }
            i = endA;
            j = endB;
            continue;
        }
        if (lower(a[i]) != lower(b[j])) {
            return lower(a[i]) < lower(b[j]);
        }
        ++i;
        ++j;
    }
    // At least one name is used up here, so this is true only when a ended first: "tty" sorts
    // before "ttyS0", while equal names give false, as std::sort requires.
    return a.size() - i < b.size() - j;
}

// Works on the text alone: "/dev/./ttyS0" becomes "/dev/ttyS0", but symbolic links are not
// followed. That is why callers compare a port's links as well as its device.
std::string normalised(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

bool operator==(const PortInfo& a, const PortInfo& b) {
    return std::tie(a.portName, a.device, a.description, a.manufacturer, a.serialNumber, a.vendorId,
                    a.productId) == std::tie(b.portName, b.device, b.description, b.manufacturer,
                                             b.serialNumber, b.vendorId, b.productId);
}

bool operator==(const ListedPort& a, const ListedPort& b) {
    return a.info == b.info && a.stablePath == b.stablePath && a.links == b.links &&
           a.systemListed == b.systemListed;
}

std::string resolvedTarget(const DeviceLink& link) {
    std::filesystem::path target(link.target);
    if (target.is_relative()) {
        // For the link /dev/serial/by-id/x with target "../../ttyUSB0", the joined path is
        // /dev/serial/by-id/../../ttyUSB0, which normalises to /dev/ttyUSB0.
        target = std::filesystem::path(link.path).parent_path() / target;
    }
    return target.lexically_normal().generic_string();
}

std::vector<ListedPort> listPorts(std::vector<PortInfo> ports, const std::vector<DeviceLink>& links,
                                  PortNaming naming) {
    std::sort(ports.begin(), ports.end(), [](const PortInfo& a, const PortInfo& b) {
        if (naturalLess(a.portName, b.portName)) {
            return true;
        }
        if (naturalLess(b.portName, a.portName)) {
            return false;
        }
        // Ports whose names compare equal are ordered by device path.
        return naturalLess(a.device, b.device);
    });
    std::vector<ListedPort> listed;
    listed.reserve(ports.size());
    for (PortInfo& info : ports) {
        ListedPort port;
        if (naming == PortNaming::Windows) {
            port.stablePath = info.portName;
        } else {
            const std::string device = normalised(info.device);
            for (const DeviceLink& link : links) {
                if (resolvedTarget(link) == device) {
                    port.links.push_back(link.path);
                }
            }
            // Two links to one device happen (a listing taken during a replug); the choice
            // must not depend on the order the folder was read in.
            std::sort(port.links.begin(), port.links.end());
            // Taken while info still holds its strings; info is moved into the entry just below,
            // so this must stay ahead of that move.
            port.stablePath = port.links.empty() ? info.device : port.links.front();
        }
        port.info = std::move(info);
        listed.push_back(std::move(port));
    }
    return listed;
}

void addMappedDevices(std::vector<ListedPort>& listed, const SettingsStore& store,
                      std::int16_t highest, const std::function<bool(const std::string&)>& exists) {
    for (int n = 1; n <= highest; ++n) {
        const std::optional<std::string> mapped = settings::kPortDevices.stored(store, n);
        if (!mapped || mapped->empty()) {
            continue;
        }
        const std::string path = normalised(*mapped);
        // The search covers entries added earlier in this loop too, so two numbers mapped to one
        // device add it once.
        const bool known = std::any_of(listed.begin(), listed.end(), [&](const ListedPort& port) {
            return normalised(port.info.device) == path ||
                   std::any_of(port.links.begin(), port.links.end(),
                               [&](const std::string& link) { return normalised(link) == path; });
        });
        // exists is asked only about devices not listed yet, and gets the path as stored, not the
        // normalised one.
        if (known || !exists(*mapped)) {
            continue;
        }
        ListedPort port;
        port.info.portName = std::filesystem::path(*mapped).filename().string();
        port.info.device = *mapped;
        port.stablePath = *mapped;
        port.systemListed = false;
        listed.push_back(std::move(port));
    }
}

std::vector<std::string> mappedDeviceFolders(const SettingsStore& store, std::int16_t highest) {
    std::vector<std::string> folders;
    for (int n = 1; n <= highest; ++n) {
        const std::optional<std::string> mapped = settings::kPortDevices.stored(store, n);
        // The empty test must come before front(), which is undefined on an empty string. A
        // relative path is skipped because it names no fixed folder.
        if (!mapped || mapped->empty() || mapped->front() != '/') {
            continue;
        }
        std::string folder = std::filesystem::path(normalised(*mapped)).parent_path().string();
        // A linear search instead of a set keeps the order of the port numbers: /dev/ttyUSB0,
        // /tmp/a and /dev/ttyS1 give /dev, then /tmp.
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(std::move(folder));
        }
    }
    return folders;
}

std::string usbId(const PortInfo& info) {
    if (!info.vendorId || !info.productId) {
        return {};
    }
    // Four hex digits, a colon, four more and the terminating null fill exactly ten characters; a
    // 16-bit id never needs more than four digits.
    char text[10];
    std::snprintf(text, sizeof text, "%04x:%04x", *info.vendorId, *info.productId);
    return text;
}

std::string describeListedPort(const ListedPort& port) {
    std::vector<std::string> parts;
    const PortInfo& info = port.info;
    // Empty fields are left out before joining, so no stray commas appear, and a port with no
    // details gets no parentheses.
    for (const std::string* part : {&info.description, &info.manufacturer}) {
        if (!part->empty()) {
            parts.push_back(*part);
        }
    }
    if (!info.serialNumber.empty()) {
        parts.push_back("serial " + info.serialNumber);
    }
    if (const std::string id = usbId(info); !id.empty()) {
        parts.push_back("USB " + id);
    }
    std::string text = info.device.empty() ? info.portName : info.device;
    if (!parts.empty()) {
        text += " (";
        for (std::size_t i = 0; i < parts.size(); ++i) {
            text += (i ? ", " : "") + parts[i];
        }
        text += ")";
    }
    return text;
}

std::optional<std::int16_t> windowsPortNumber(std::string_view portName) {
    constexpr std::string_view kPrefix = "COM";
    // The prefix alone is refused, so digits below is never empty; std::all_of would accept an
    // empty run.
    if (portName.size() <= kPrefix.size() ||
        !sameName(portName.substr(0, kPrefix.size()), kPrefix)) {
        return std::nullopt;
    }
    const std::string_view digits = portName.substr(kPrefix.size());
    // Checked before parsing so that only plain digits count: "COM4" gives 4, while "COM+4" and
    // "COM4x" give nothing.
    if (!std::all_of(digits.begin(), digits.end(), isDigit)) {
        return std::nullopt;
    }
    const std::optional<std::int16_t> number = PortNumberFromText(digits);
    if (!number || *number < 1) {
        return std::nullopt;
    }
    return number;
}

std::vector<std::int16_t> numbersNaming(const ListedPort& port, const SettingsStore& store,
                                        PortNaming naming, std::int16_t highest) {
    std::vector<std::int16_t> numbers;
    // The counter is an int because a std::int16_t could not step past a highest of 32767 to end
    // the loop. Each cast back is in range, since n never exceeds highest inside it.
    for (int n = 1; n <= highest; ++n) {
        const std::optional<std::string> named =
            PortDeviceName(static_cast<std::int16_t>(n), store, naming);
        if (!named) {
            continue;
        }
        bool names = false;
        if (naming == PortNaming::Windows) {
            names = sameName(*named, port.info.portName);
        } else {
            // PortDeviceName has already applied the default, so /dev/ttyS2 is matched by number 3
            // when "Ports/3" is unset, but not when "Ports/3" names another device. A mapping
            // through any by-id link counts as well as the device path.
            const std::string path = normalised(*named);
            names = path == normalised(port.info.device) ||
                    std::any_of(port.links.begin(), port.links.end(),
                                [&](const std::string& link) { return normalised(link) == path; });
        }
        if (names) {
            numbers.push_back(static_cast<std::int16_t>(n));
        }
    }
    return numbers;
}

}  // namespace ornak
