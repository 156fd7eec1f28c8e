// The notices of serial devices coming and going: a burst told once, a folder that appears is
// watched from then on, and only the latest follower can stop them.

#include "platform/port_change_watch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace ornak {
namespace {

// Opening for writing creates the file, which changes the folder's listing; the QFile closes it on
// return.
bool touch(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

TEST(PortChangeWatch, TellsABurstOnceAndWatchesFoldersThatAppear) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Compared as text with watched() below, hence the cleaned path.
    const QString dev = QDir::cleanPath(root.filePath(QStringLiteral("dev")));
    const QString byId = dev + QStringLiteral("/serial/by-id");
    ASSERT_TRUE(QDir().mkpath(dev));
    // With 0 here, unlike the 20 of the clock test, told should count folder changes alone.
    PortChangeWatch watch({dev.toStdString(), byId.toStdString()}, 0);
    int told = 0;
    watch.follow({}, [&] { ++told; });
    EXPECT_EQ(watch.watched(), QStringList{dev}) << "by-id is not there yet: its nearest folder";

    // An adapter: its node, then udev's folder and link, in one burst.
    ASSERT_TRUE(touch(dev + QStringLiteral("/ttyUSB0")));
    ASSERT_TRUE(QDir().mkpath(byId));
    // The target is relative to by-id: two levels up is dev, so it resolves to dev/ttyUSB0.
    ASSERT_TRUE(QFile::link(QStringLiteral("../../ttyUSB0"), byId + QStringLiteral("/usb-FTDI")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return told == 1; }, 2000));
    // Two settle times leave room for a surplus second call to show up in told.
    QTest::qWait(2 * PortChangeWatch::kSettleMs);
    EXPECT_EQ(told, 1) << "one burst, one call";
    EXPECT_TRUE(watch.watched().contains(byId));

    // Only by-id changes here, not dev, so this call depends on the folder that appeared later.
    ASSERT_TRUE(QFile::remove(byId + QStringLiteral("/usb-FTDI")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return told == 2; }, 2000)) << "a change in the new folder";
}

TEST(PortChangeWatch, OnlyTheLatestFollowerStopsIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    PortChangeWatch watch({}, 0);
    int first = 0;
    int second = 0;
    const PortChangeSource::Ticket old =
        watch.follow({folder.path().toStdString()}, [&] { ++first; });
    const PortChangeSource::Ticket now =
        watch.follow({folder.path().toStdString()}, [&] { ++second; });
    // The ticket is outdated by the second follow, so this must leave the second follower running.
    watch.stop(old);
    ASSERT_TRUE(touch(folder.filePath(QStringLiteral("a"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return second == 1; }, 2000));
    EXPECT_EQ(first, 0) << "replaced, it is told nothing";

    watch.stop(now);
    EXPECT_TRUE(watch.watched().isEmpty());
    ASSERT_TRUE(touch(folder.filePath(QStringLiteral("b"))));
    // An absent call can't be waited for, so let the settle time pass twice before checking.
    QTest::qWait(2 * PortChangeWatch::kSettleMs);
    EXPECT_EQ(second, 1);
}

TEST(PortChangeWatch, WithAClockItTellsAlsoWithoutNotices) {
    // No folders are given here or to follow, so the calls can't come from a file change; two show
    // that the clock repeats.
    PortChangeWatch watch({}, 20);
    int told = 0;
    watch.follow({}, [&] { ++told; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return told >= 2; }, 2000));
}

}  // namespace
}  // namespace ornak
