// The stored port number, the port number a text names and the device a number names.

#include "settings/port_setting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "memory_settings_store.h"

namespace ornak {
namespace {

using testing::MemorySettingsStore;

// Nothing has been written to the store, so the "1" comes from the setting's fallback.
TEST(StoredCommPort, IsOneWhenNothingIsStored) {
    MemorySettingsStore store;
    EXPECT_EQ(storedCommPort(store), "1");
}

// The empty text matters here: a stored "" reads back as "", while a key that was never stored
// reads as "1". A read that treated empty as absent would fail that case.
TEST(StoredCommPort, ReadsBackWhatWasStoredAsTyped) {
    // Texts that name no port are kept as they are: the link reports them when it opens.
    for (const std::string text : {"12", "abc", "", " 3 "}) {
        SCOPED_TRACE("stored '" + text + "'");
        MemorySettingsStore store;
        ASSERT_TRUE(storeCommPort(store, text));
        EXPECT_EQ(storedCommPort(store), text);
        // Reads the raw section and key as well, so a renamed key fails here even if writing and
        // reading still agree with each other.
        EXPECT_EQ(store.value("Setting", "Comm Port"), text);
    }
}

TEST(StoredCommPort, ReportsARefusedWrite) {
    MemorySettingsStore store;
    store.refuseWrites(true);
    EXPECT_FALSE(storeCommPort(store, "4"));
    // The refused write left no value behind, so reading falls back to "1" and not to the "4" that
    // was tried.
    EXPECT_EQ(storedCommPort(store), "1");
}

// The whole text must be one decimal integer, with an optional sign, leading zeros and blanks
// around it: " 3 " gives 3, "1 2" gives nothing. Both edges of the range are tried from inside and
// outside, 32767 against 32768 and -32768 against -32769. The thirty-digit text must be refused
// too, not wrapped into a small number.
TEST(PortNumberFromText, ConvertsSignedSixteenBitIntegersOnly) {
    struct Case {
        std::string text;
        std::optional<std::int16_t> number;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"1", 1}, {"12", 12}, {" 3 ", 3}, {"\t4\t", 4}, {"007", 7}, {"+6", 6},
        {"-3", -3}, {"0", 0}, {"32767", 32767}, {"-32768", -32768},
        {"32768", std::nullopt}, {"-32769", std::nullopt}, {"99999", std::nullopt},
        {"100000000000000000000000000000", std::nullopt},
        {"abc", std::nullopt}, {"", std::nullopt}, {"   ", std::nullopt}, {"-", std::nullopt},
        {"1x", std::nullopt}, {"1.5", std::nullopt}, {"1 2", std::nullopt},
        {"0x10", std::nullopt}, {"--1", std::nullopt}, {"Com3", std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE("text '" + c.text + "'");
        EXPECT_EQ(PortNumberFromText(c.text), c.number);
    }
}

TEST(PortDeviceName, NamesNothingBelowPortOne) {
    MemorySettingsStore store;
    // Port 0 gets a mapping on purpose: even a stored device must not turn it into a usable port.
    store.setValue("Ports", "0", "/dev/ttyUSB0");
    for (const std::int16_t number : {0, -1, -32768}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(PortDeviceName(number, store), std::nullopt);
    }
}

#ifdef _WIN32
TEST(PortDeviceName, IsTheComDeviceOfTheNumber) {
    MemorySettingsStore store;
    // The mapping for port 3 must have no effect here: the name comes from the number alone, so 3
    // stays COM3.
    store.setValue("Ports", "3", "/dev/ttyUSB0");
    EXPECT_EQ(PortDeviceName(1, store), "COM1");
    EXPECT_EQ(PortDeviceName(3, store), "COM3");
}
#else
// Port n without a usable mapping is /dev/ttyS followed by n - 1, so 4 gives ttyS3 and 32767 gives
// ttyS32766.
TEST(PortDeviceName, UsesTheStoredMappingElseTheOnBoardPort) {
    MemorySettingsStore store;
    store.setValue("Ports", "3", "/dev/ttyUSB0");
    store.setValue("Ports", "5", "");  // an empty mapping names no device: the default stands
    struct Case {
        std::int16_t number;
        std::string device;
    };
    const std::vector<Case> cases = {
        {1, "/dev/ttyS0"}, {2, "/dev/ttyS1"}, {3, "/dev/ttyUSB0"},
        {4, "/dev/ttyS3"}, {5, "/dev/ttyS4"}, {32767, "/dev/ttyS32766"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(PortDeviceName(c.number, store), c.device);
    }
}
#endif

TEST(ApplyCommPortChoice, SetsTheNumberOfAClosedPortAndStoresTheTextAsTyped) {
    struct Case {
        const char* name;
        std::string text;
        bool portOpen;
        // Empty when the callback must not be called at all.
        std::optional<std::int16_t> portNumberSet;
    };
    const std::vector<Case> cases = {
        {"closed port takes the number", "12", false, 12},
        {"open port keeps its number", "5", true, std::nullopt},
        {"blanks around the number", " 3 ", false, 3},
        {"letters set no number", "abc", false, std::nullopt},
        {"empty text sets no number", "", false, std::nullopt},
        {"out of range sets no number", "99999", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySettingsStore store;
        std::optional<std::int16_t> set;
        // The result tells only whether the text was stored. It is therefore true for "abc" as
        // well, although no number is set.
        EXPECT_TRUE(applyCommPortChoice(store, c.text, c.portOpen,
                                        [&set](std::int16_t number) { set = number; }));
        EXPECT_EQ(set, c.portNumberSet);
        EXPECT_EQ(store.value("Setting", "Comm Port"), c.text);
    }
}

// Storing and setting are independent: the refused write makes the result false, yet the callback
// still receives 7.
TEST(ApplyCommPortChoice, ReportsARefusedStoreButStillSetsTheClosedPort) {
    MemorySettingsStore store;
    store.refuseWrites(true);
    std::optional<std::int16_t> set;
    EXPECT_FALSE(applyCommPortChoice(store, "7", false, [&set](std::int16_t n) { set = n; }));
    EXPECT_EQ(set, 7);
}

}  // namespace
}  // namespace ornak
