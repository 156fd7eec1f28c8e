// The declared settings over a store: what an absent key reads as, and the sections, keys and
// texts they store, which users' existing settings files hold.

#include "settings/settings_keys.h"

#include <gtest/gtest.h>

#include "memory_settings_store.h"

namespace ornak {
namespace {

using Lines = std::vector<std::string>;

TEST(SettingsKeys, AbsentKeysReadAsTheirFallback) {
    testing::MemorySettingsStore store;
    EXPECT_EQ(settings::kCommPort.read(store), "1");
    EXPECT_FALSE(settings::kVerifyAfterWrite.read(store));
    EXPECT_EQ(settings::kReportSite.read(store), "");
    // A port without a mapping gives no value instead of a default text, so the caller can tell
    // that nothing is mapped.
    EXPECT_EQ(settings::kPortDevices.stored(store, 3), std::nullopt);
}

TEST(SettingsKeys, StoreTheTextsUnderTheirKeys) {
    testing::MemorySettingsStore store;
    ASSERT_TRUE(settings::kCommPort.write(store, "3"));
    ASSERT_TRUE(settings::kVerifyAfterWrite.write(store, true));
    ASSERT_TRUE(settings::kPortDevices.write(store, 3, "/dev/ttyUSB0"));
    // Two entries of different settings go to the store in one call.
    ASSERT_TRUE(store.setValues(
        {settings::kReportSite.entry("Plant 2"), settings::kReportEngineer.entry("A. Engineer")}));
    // The lines are expected by section and key, not in the order of writing: Engineer comes
    // before Site although Site was passed first. The flag is stored as the text 1.
    EXPECT_EQ(store.lines(),
              (Lines{"Ports/3=/dev/ttyUSB0", "Report/Engineer=A. Engineer", "Report/Site=Plant 2",
                     "Setting/Comm Port=3", "Setting/Verify After Write=1"}));
    EXPECT_EQ(settings::kPortDevices.stored(store, 3), "/dev/ttyUSB0");
    // Switching the flag off stores "0" and does not remove the key.
    ASSERT_TRUE(settings::kVerifyAfterWrite.write(store, false));
    EXPECT_EQ(store.value("Setting", "Verify After Write"), "0");
}

// The comparison is exact. Words such as "true" and even " 1" with a leading blank read as off, so
// a loosely parsed number would fail here.
TEST(SettingsKeys, VerifyAfterWriteIsOnOnlyForOne) {
    for (const char* text : {"0", "yes", "true", "", " 1"}) {
        SCOPED_TRACE(text);
        testing::MemorySettingsStore store;
        store.setValue("Setting", "Verify After Write", text);
        EXPECT_FALSE(settings::kVerifyAfterWrite.read(store));
    }
}

}  // namespace
}  // namespace ornak
