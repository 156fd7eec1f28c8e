// The recent-files list: newest first, no duplicates, at most eight, kept in the store.

#include "settings/recent_files.h"

#include <gtest/gtest.h>

#include "memory_settings_store.h"

namespace ornak {
namespace {

using Paths = std::vector<std::string>;

TEST(RecentFiles, NewestFirstWithoutDuplicatesAndAtMostEight) {
    testing::MemorySettingsStore store;
    RecentFiles recent(store);
    EXPECT_TRUE(recent.paths().empty());
    for (int i = 1; i <= 9; ++i) {
        ASSERT_TRUE(recent.add("/site/" + std::to_string(i) + ".ornak"));
    }
    EXPECT_EQ(recent.paths(),
              (Paths{"/site/9.ornak", "/site/8.ornak", "/site/7.ornak", "/site/6.ornak",
                     "/site/5.ornak", "/site/4.ornak", "/site/3.ornak", "/site/2.ornak"}));
    // Opening a listed file again moves it up; nothing drops off.
    ASSERT_TRUE(recent.add("/site/5.ornak"));
    EXPECT_EQ(recent.paths().front(), "/site/5.ornak");
    EXPECT_EQ(recent.paths().size(), 8U);
    ASSERT_TRUE(recent.remove("/site/9.ornak"));
    EXPECT_EQ(recent.paths(),
              (Paths{"/site/5.ornak", "/site/8.ornak", "/site/7.ornak", "/site/6.ornak",
                     "/site/4.ornak", "/site/3.ornak", "/site/2.ornak"}));
    // A second list over the same store sees the same files: they outlive the program.
    EXPECT_EQ(RecentFiles(store).paths(), recent.paths());
}

TEST(RecentFiles, ListEditedByHandSkipsGapsAndRepeats) {
    testing::MemorySettingsStore store;
    store.setValue(RecentFiles::kSection, "1", "/a.ornak");
    store.setValue(RecentFiles::kSection, "3", "/b.ornak");
    store.setValue(RecentFiles::kSection, "4", "/a.ornak");
    store.setValue(RecentFiles::kSection, "9", "/beyond.ornak");
    EXPECT_EQ(RecentFiles(store).paths(), (Paths{"/a.ornak", "/b.ornak"}));
}

TEST(RecentFiles, StoreThatRefusesWritesIsReported) {
    testing::MemorySettingsStore store;
    store.refuseWrites(true);
    RecentFiles recent(store);
    EXPECT_FALSE(recent.add("/a.ornak"));
    EXPECT_FALSE(recent.add(""));
    EXPECT_TRUE(recent.paths().empty());
}

}  // namespace
}  // namespace ornak
