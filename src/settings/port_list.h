#pragma once
// The serial ports this computer has, as the Setup dialog lists them: what the system reports of
// each port, and the stable name under /dev/serial/by-id that finds an adapter after a replug.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/port_setting.h"
#include "settings/settings_store.h"

namespace ornak {

// One serial port as the system reports it.
struct PortInfo {
    std::string portName;      // "ttyUSB0", "COM4"
    std::string device;        // "/dev/ttyUSB0", "\\.\COM4"
    std::string description;   // "FT232R USB UART"
    std::string manufacturer;  // "FTDI"
    std::string serialNumber;  // "A10K3ZXY"
    std::optional<std::uint16_t> vendorId;
    std::optional<std::uint16_t> productId;
};

bool operator==(const PortInfo& a, const PortInfo& b);
inline bool operator!=(const PortInfo& a, const PortInfo& b) {
    return !(a == b);
}

// The serial ports present now. The Setup dialog asks from a worker thread while it is open, so
// an implementation must answer from any thread.
class PortEnumerator {
public:
    virtual ~PortEnumerator() = default;
    virtual std::vector<PortInfo> ports() const = 0;
};

// A symbolic link to a device: its own path and where it points (absolute, or relative to the
// link's folder as the system writes it: "../../ttyUSB0").
struct DeviceLink {
    std::string path;
    std::string target;
};

// The links of a folder such as /dev/serial/by-id; asked from any thread, like PortEnumerator.
class DeviceLinkSource {
public:
    virtual ~DeviceLinkSource() = default;
    virtual std::vector<DeviceLink> links() const = 0;
};

// Tells when the serial ports may have changed, so that they are listed again only then rather
// than on a clock. One follower at a time (the open Setup dialog).
class PortChangeSource {
public:
    using Ticket = std::uint64_t;

    virtual ~PortChangeSource() = default;
    // From now on calls onChange, from the caller's event loop, soon after ports may have come
    // or gone, or after something changed in one of `folders` (where devices mapped to port
    // numbers live, such as a simulator's link). A burst of changes gives one call. A new call
    // replaces the folders and the handler of the one before. Returns the follower's ticket.
    virtual Ticket follow(const std::vector<std::string>& folders,
                          std::function<void()> onChange) = 0;
    // No more calls, when the ticket is the latest follower's; a follower that was replaced
    // already stops nothing (a closed dialog that goes after a new one opened).
    virtual void stop(Ticket ticket) = 0;
};

// The folder where the system names each USB serial adapter by its maker, model and serial
// number, whatever ttyUSB number it got.
inline constexpr const char* kStableLinkDirectory = "/dev/serial/by-id";

// A port in the list: what the system says of it and the name a port number is best mapped to.
struct ListedPort {
    PortInfo info;
    // The by-id link to the device where one exists, else the device path; on Windows the
    // port name ("COM4").
    std::string stablePath;
    // Every by-id link to the device, in order.
    std::vector<std::string> links;
    // False for a device that a port number is mapped to but the system does not list as a
    // serial port, such as a pseudo-terminal.
    bool systemListed = true;
};

bool operator==(const ListedPort& a, const ListedPort& b);
inline bool operator!=(const ListedPort& a, const ListedPort& b) {
    return !(a == b);
}

// The ports in the order a person expects (ttyS2 before ttyS10, COM2 before COM10), each with
// its stable name found among `links` (Posix only: Windows has no such folder).
std::vector<ListedPort> listPorts(std::vector<PortInfo> ports, const std::vector<DeviceLink>& links,
                                  PortNaming naming);

// Adds the devices that "Ports/1" to "Ports/highest" name, that exist (as `exists` says) and
// that are not listed yet under their path or a link, such as a pseudo-terminal a simulator
// made: after the system's ports, so that such a device is seen to come and go as well.
void addMappedDevices(std::vector<ListedPort>& listed, const SettingsStore& store,
                      std::int16_t highest, const std::function<bool(const std::string&)>& exists);

// The folders of the devices that "Ports/1" to "Ports/highest" name by an absolute path, each
// once, in order: where such a device comes and goes.
std::vector<std::string> mappedDeviceFolders(const SettingsStore& store, std::int16_t highest);

// The path a link points at, made absolute against the link's folder and normalised.
std::string resolvedTarget(const DeviceLink& link);

// "0403:6001", or empty when the port is no USB device.
std::string usbId(const PortInfo& info);
// One line for a person: "/dev/ttyUSB0 (FT232R USB UART, FTDI, serial A10K3ZXY, USB 0403:6001)";
// the port name stands for a device path the system did not give.
std::string describeListedPort(const ListedPort& port);

// The number k of a Windows port name "COMk" (any case), or nothing.
std::optional<std::int16_t> windowsPortNumber(std::string_view portName);

// The port numbers from 1 to `highest` that name this port now: those whose "Ports/n" names
// its device or one of its links, or whose default device it is ("COMn", /dev/ttyS(n-1)).
std::vector<std::int16_t> numbersNaming(const ListedPort& port, const SettingsStore& store,
                                        PortNaming naming, std::int16_t highest);

}  // namespace ornak
