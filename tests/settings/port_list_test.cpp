// The port list over a fake enumeration and a fake /dev/serial/by-id listing, and what OK of the
// Setup dialog stores for a port chosen in it, with Posix and with Windows port names.

#include "settings/port_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "memory_settings_store.h"
#include "settings/port_assignment.h"

namespace ornak {
namespace {

using testing::MemorySettingsStore;

// Feeds invented ports and links to listPorts and follows the resulting entries through the rest
// of the port handling. First come the order, the stable name and the displayed line of each
// entry. Then numbersNaming and addMappedDevices compare the entries with the "Ports" section of
// an in-memory store, where a number is mapped to a path. Last, makeSetupChoice and
// applySetupChoice go the other way and write a chosen entry back into such a store. Tests that
// look up or index an entry rely on the sorted order of listPorts, not on the order of the input.
const char* const kById = "/dev/serial/by-id/";

// The name fills both the name and the device path, so it is copied while the other strings are
// moved.
PortInfo usbPort(std::string name, std::string description, std::string maker, std::string serial,
                 std::uint16_t vendor, std::uint16_t product) {
    return {name,   "/dev/" + name, std::move(description), std::move(maker), std::move(serial),
            vendor, product};
}

// A port without USB data has no vendor or product number at all, rather than zero, and its
// displayed line is just the device path.
PortInfo plainPort(const std::string& name) {
    return {name, "/dev/" + name, {}, {}, {}, std::nullopt, std::nullopt};
}

// A machine with an FTDI adapter (serial number, by-id link relative as udev writes it), a CH340
// (no serial number, by-id link given absolute), a CDC-ACM device without any link, a link to a
// device that is not listed, and two built-in ports.
std::vector<PortInfo> machinePorts() {
    // Deliberately unsorted, with ttyS10 ahead of ttyS2, so that the order in the results has to
    // come from listPorts.
    return {
        usbPort("ttyUSB1", "USB2.0-Serial", "1a86", "", 0x1a86, 0x7523),
        plainPort("ttyS10"),
        usbPort("ttyUSB0", "FT232R USB UART", "FTDI", "A10K3ZXY", 0x0403, 0x6001),
        usbPort("ttyACM0", "Panel Bridge", "ORNAK", "0001", 0x2e8a, 0x000a),
        plainPort("ttyS2"),
    };
}

// A relative target counts from the folder of the link: two steps up from /dev/serial/by-id is
// /dev, which gives /dev/ttyUSB0. The link to ttyUSB9 matches no port and must not add an entry.
std::vector<DeviceLink> machineLinks() {
    return {
        {std::string(kById) + "usb-FTDI_FT232R_USB_UART_A10K3ZXY-if00-port0", "../../ttyUSB0"},
        {std::string(kById) + "usb-1a86_USB2.0-Serial-if00-port0", "/dev/ttyUSB1"},
        {std::string(kById) + "usb-Gone_Adapter-if00-port0", "../../ttyUSB9"},
    };
}

// Digits are compared as numbers, so ttyS2 comes before ttyS10, where a plain text comparison
// would turn them round. A port without a link uses its device path as its stable name, and the
// displayed line leaves out empty parts, such as the serial number of ttyUSB1.
TEST(PortList, EachPortWithItsStableNameInAPersonsOrder) {
    struct Row {
        std::string device;
        std::string stablePath;
        std::string line;
    };
    // clang-format off
    const std::vector<Row> expected = {
        {"/dev/ttyACM0", "/dev/ttyACM0",
         "/dev/ttyACM0 (Panel Bridge, ORNAK, serial 0001, USB 2e8a:000a)"},
        {"/dev/ttyS2", "/dev/ttyS2", "/dev/ttyS2"},
        {"/dev/ttyS10", "/dev/ttyS10", "/dev/ttyS10"},
        {"/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3ZXY-if00-port0",
         "/dev/ttyUSB0 (FT232R USB UART, FTDI, serial A10K3ZXY, USB 0403:6001)"},
        {"/dev/ttyUSB1", "/dev/serial/by-id/usb-1a86_USB2.0-Serial-if00-port0",
         "/dev/ttyUSB1 (USB2.0-Serial, 1a86, USB 1a86:7523)"},
    };
    // clang-format on
    const std::vector<ListedPort> listed =
        listPorts(machinePorts(), machineLinks(), PortNaming::Posix);
    // Stops the test on a wrong size, since the loop below indexes listed by the positions of
    // expected.
    ASSERT_EQ(listed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].device);
        EXPECT_EQ(listed[i].info.device, expected[i].device);
        EXPECT_EQ(listed[i].stablePath, expected[i].stablePath);
        EXPECT_EQ(describeListedPort(listed[i]), expected[i].line);
    }
}

// The link that comes first in text order wins, whichever was read first. Otherwise the stored
// name could change with the order in which the folder is read.
TEST(PortList, TwoLinksToOneDeviceGiveTheSameNameInAnyOrder) {
    const std::vector<DeviceLink> links = {
        {std::string(kById) + "usb-B", "../../ttyUSB0"},
        {std::string(kById) + "usb-A", "../../ttyUSB0"},
    };
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "as read");
        const std::vector<DeviceLink> order =
            reversed ? std::vector<DeviceLink>(links.rbegin(), links.rend()) : links;
        const std::vector<ListedPort> listed =
            listPorts({plainPort("ttyUSB0")}, order, PortNaming::Posix);
        ASSERT_EQ(listed.size(), 1U);
        EXPECT_EQ(listed[0].stablePath, std::string(kById) + "usb-A");
        // The link that was not chosen is kept too, so the port can still be recognised by either
        // name.
        EXPECT_EQ(listed[0].links.size(), 2U);
    }
}

TEST(PortList, WindowsPortsKeepTheirNamesInNumberOrder) {
    // In the source each backslash is doubled; the device path itself is \\.\COM10. The stable
    // name is nevertheless the bare COM10.
    const std::vector<PortInfo> ports = {
        {"COM10", "\\\\.\\COM10", "USB Serial Port", "FTDI", "A10K3ZXY", 0x0403, 0x6001},
        {"COM2", "\\\\.\\COM2", "Communications Port", "(Standard port types)", "", {}, {}},
    };
    // A folder of links means nothing on Windows.
    const std::vector<ListedPort> listed =
        listPorts(ports, {{std::string(kById) + "x", "COM2"}}, PortNaming::Windows);
    ASSERT_EQ(listed.size(), 2U);
    EXPECT_EQ(listed[0].stablePath, "COM2");
    EXPECT_EQ(listed[1].stablePath, "COM10");
    // The link points at COM2, the entry checked here, so an empty list shows that it was ignored
    // and not merely unmatched.
    EXPECT_TRUE(listed[0].links.empty());
}

TEST(PortList, WindowsPortNumbers) {
    struct Case {
        const char* name;
        std::optional<std::int16_t> number;
    };
    // The whole name must be COM in either case followed by a number from 1 that fits the 16-bit
    // result. COM99999 is beyond 32767 and gives nothing, as do trailing text and a sign.
    const std::vector<Case> cases = {
        {"COM1", 1},
        {"COM10", 10},
        {"com7", 7},
        {"COM0", std::nullopt},
        {"COM", std::nullopt},
        {"COM3x", std::nullopt},
        {"LPT1", std::nullopt},
        {"COM99999", std::nullopt},
        {"COM-1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(windowsPortNumber(c.name), c.number);
    }
}

// A number names the port it is mapped to, compared as a path and through the port's links.
// Without a mapping, number n falls back to ttyS(n - 1): 11 gives ttyS10, while 3 no longer gives
// ttyS2 because it is mapped elsewhere.
TEST(PortList, NumbersThatNameAPortNow) {
    MemorySettingsStore store;
    const std::string ftdi = std::string(kById) + "usb-FTDI_FT232R_USB_UART_A10K3ZXY-if00-port0";
    store.setValue("Ports", "3", ftdi);              // by its stable name
    store.setValue("Ports", "5", "/dev/ttyUSB0");    // by its device
    store.setValue("Ports", "7", "/dev/./ttyUSB0");  // the same, written another way
    store.setValue("Ports", "4", "/dev/ttyUSB1");    // a port number 4 would otherwise name ttyS3
    const std::vector<ListedPort> listed =
        listPorts(machinePorts(), machineLinks(), PortNaming::Posix);
    struct Case {
        const char* device;
        std::vector<std::int16_t> numbers;
    };
    const std::vector<Case> cases = {
        {"/dev/ttyUSB0", {3, 5, 7}}, {"/dev/ttyUSB1", {4}},
        {"/dev/ttyS2", {}},  // the default of port 3, which is mapped to the FTDI adapter
        {"/dev/ttyS10", {11}},       {"/dev/ttyACM0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        const auto port = std::find_if(listed.begin(), listed.end(), [&](const ListedPort& p) {
            return p.info.device == c.device;
        });
        // Guards the dereference below: a missing device ends the test here.
        ASSERT_NE(port, listed.end());
        EXPECT_EQ(numbersNaming(*port, store, PortNaming::Posix, 20), c.numbers);
    }

    // The store maps 4 to /dev/ttyUSB1, yet COM4 is still named by 4: with Windows naming the
    // number comes from the port name.
    const std::vector<ListedPort> windows =
        listPorts({{"COM4", "\\\\.\\COM4", "", "", "", {}, {}}}, {}, PortNaming::Windows);
    EXPECT_EQ(numbersNaming(windows[0], store, PortNaming::Windows, 20),
              std::vector<std::int16_t>{4});
}

// Of six mappings only one adds an entry. The others point at a listed port, at a missing path, at
// a device just added, or belong to a number above the limit of 20.
TEST(PortList, MappedDevicesTheSystemDoesNotListAreAddedWhileTheyExist) {
    MemorySettingsStore store;
    store.setValue("Ports", "2", "/tmp/panel");  // a simulator's pseudo-terminal
    store.setValue("Ports", "3",
                   std::string(kById) + "usb-FTDI_FT232R_USB_UART_A10K3ZXY-if00-port0");
    store.setValue("Ports", "4", "/dev/ttyUSB1");  // listed already
    store.setValue("Ports", "5", "/tmp/gone");     // not there
    store.setValue("Ports", "6", "/tmp/./panel");  // the same device again
    store.setValue("Ports", "21", "/tmp/beyond");  // past the numbers in the list
    std::vector<ListedPort> listed = listPorts(machinePorts(), machineLinks(), PortNaming::Posix);
    // Taken beforehand because addMappedDevices extends the list in place.
    const std::size_t systemCount = listed.size();
    // The existence check is passed in, so no real file is needed. It accepts everything but
    // /tmp/gone; /tmp/./panel and /tmp/beyond must therefore be left out for other reasons.
    addMappedDevices(listed, store, 20,
                     [](const std::string& path) { return path != "/tmp/gone"; });
    ASSERT_EQ(listed.size(), systemCount + 1);
    const ListedPort& added = listed.back();
    EXPECT_EQ(added.info.device, "/tmp/panel");
    EXPECT_EQ(added.stablePath, "/tmp/panel");
    EXPECT_FALSE(added.systemListed);
    // Number 6 is written as /tmp/./panel but counts for the same entry, so merging the duplicate
    // loses no number.
    EXPECT_EQ(numbersNaming(added, store, PortNaming::Posix, 20),
              (std::vector<std::int16_t>{2, 6}));
}

// --- What OK stores --------------------------------------------------------------------------

struct OkCase {
    const char* name;
    PortNaming naming;
    const char* typed;  // the port text after "Com"
    int chosen;         // index into the listed ports, or -1 for none
    bool portOpen;
    std::optional<std::string> fieldText;  // what choosing did to the port field (Windows)
    std::optional<std::string> mapped;     // "Ports/<number>" afterwards
    // The text as typed, blanks included, while the key under "Ports" uses the parsed number.
    std::string stored;                    // "Comm Port" afterwards
    // The test starts it at 1, so 1 afterwards means that it was not set, as with an open port or
    // the text "abc".
    std::int16_t portNumber;               // the closed port's number afterwards (from 1)
};

// With Posix naming the chosen port is mapped to the typed number by its stable name; with Windows
// naming the number alone decides and no mapping is written. Zero gets no mapping either, although
// it is still passed on as the port number.
TEST(SetupChoice, OkStoresTheChosenPortForTheTypedNumber) {
    const std::string ftdiById =
        std::string(kById) + "usb-FTDI_FT232R_USB_UART_A10K3ZXY-if00-port0";
    const std::vector<ListedPort> posix =
        listPorts(machinePorts(), machineLinks(), PortNaming::Posix);
    const std::vector<ListedPort> windows =
        listPorts({{"COM7", "\\\\.\\COM7", "USB Serial Port", "FTDI", "A1", 0x0403, 0x6001}}, {},
                  PortNaming::Windows);
    // posix: 0 ttyACM0 (no link), 1 ttyS2, 2 ttyS10, 3 ttyUSB0 (FTDI, by-id), 4 ttyUSB1
    // clang-format off
    const std::vector<OkCase> cases = {
        {"by-id name", PortNaming::Posix, "4", 3, false, std::nullopt, ftdiById, "4", 4},
        {"device path without a link", PortNaming::Posix, "2", 0, false, std::nullopt,
         "/dev/ttyACM0", "2", 2},
        {"blanks around the number", PortNaming::Posix, " 6 ", 3, false, std::nullopt, ftdiById,
         " 6 ", 6},
        {"port open: stored for the next opening", PortNaming::Posix, "4", 3, true, std::nullopt,
         ftdiById, "4", 1},
        {"nothing chosen: as without a list", PortNaming::Posix, "4", -1, false, std::nullopt,
         std::nullopt, "4", 4},
        {"no number to give it", PortNaming::Posix, "abc", 3, false, std::nullopt, std::nullopt,
         "abc", 1},
        {"number zero", PortNaming::Posix, "0", 3, false, std::nullopt, std::nullopt, "0", 0},
        {"Windows: COM7 sets the number", PortNaming::Windows, "7", 0, false,
         std::string("Com7"), std::nullopt, "7", 7},
        {"Windows: number typed after choosing wins", PortNaming::Windows, "9", 0, false,
         std::string("Com7"), std::nullopt, "9", 9},
    };
    // clang-format on
    for (const OkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ListedPort>& listed = c.naming == PortNaming::Windows ? windows : posix;
        const ListedPort* chosen =
            c.chosen >= 0 ? &listed[static_cast<std::size_t>(c.chosen)] : nullptr;
        // Only Windows naming puts text into the port field when a port is chosen: COM7 gives
        // "Com7". With Posix naming the field is left to the user.
        EXPECT_EQ(chosen ? portFieldTextFor(*chosen, c.naming) : std::nullopt, c.fieldText);

        MemorySettingsStore store;
        std::int16_t portNumber = 1;
        const SetupChoice choice = makeSetupChoice(c.typed, chosen, c.naming);
        EXPECT_TRUE(
            applySetupChoice(store, choice, c.portOpen, [&](std::int16_t n) { portNumber = n; }));
        const std::optional<std::int16_t> number = PortNumberFromText(c.typed);
        // For " 6 " the mapping is looked up under "6". Text without a number is used as the key
        // itself, to show that nothing was stored under it.
        const std::string key = number ? std::to_string(*number) : c.typed;
        EXPECT_EQ(store.value("Ports", key), c.mapped);
        EXPECT_EQ(store.value("Setting", "Comm Port"), c.stored);
        EXPECT_EQ(portNumber, c.portNumber);
        // One write for "Comm Port" and one more if a mapping is stored, so a needless or repeated
        // write fails the case.
        EXPECT_EQ(store.writes(), c.mapped ? 2 : 1);
    }
}

TEST(SetupChoice, ARefusedWriteIsReported) {
    MemorySettingsStore store;
    store.refuseWrites(true);
    std::int16_t portNumber = 1;
    // Filled in directly, since only the storing is tested: a number and a path, which would
    // normally both be written.
    const SetupChoice choice{"3", std::string("/dev/ttyUSB0")};
    // The result reports the failed write, but the port is closed, so the callback must run all
    // the same.
    EXPECT_FALSE(applySetupChoice(store, choice, false, [&](std::int16_t n) { portNumber = n; }));
    // The number still holds for this session.
    EXPECT_EQ(portNumber, 3);
}

}  // namespace
}  // namespace ornak
