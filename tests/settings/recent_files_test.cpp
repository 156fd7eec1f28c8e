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

TEST(RecentFiles, EachChangeStoresTheWholeListInOneWrite) {
    testing::MemorySettingsStore store;
    RecentFiles recent(store);
    ASSERT_TRUE(recent.add("/b.ornak"));
    ASSERT_TRUE(recent.add("/a.ornak"));
    EXPECT_EQ(store.batches(), 2);
    ASSERT_TRUE(recent.remove("/b.ornak"));
    EXPECT_EQ(store.batches(), 3);
    // As the editor has always kept them: keys 1 to 8, free places empty.
    EXPECT_EQ(store.lines(),
              (Paths{"RecentFiles/1=/a.ornak", "RecentFiles/2=", "RecentFiles/3=", "RecentFiles/4=",
                     "RecentFiles/5=", "RecentFiles/6=", "RecentFiles/7=", "RecentFiles/8="}));
}

TEST(RecentFiles, ListEditedByHandSkipsGapsAndRepeats) {
    testing::MemorySettingsStore store;
    store.setValue("RecentFiles", "1", "/a.ornak");
    store.setValue("RecentFiles", "3", "/b.ornak");
    store.setValue("RecentFiles", "4", "/a.ornak");
    store.setValue("RecentFiles", "9", "/beyond.ornak");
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
