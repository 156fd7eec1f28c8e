// The links of a folder as /dev/serial/by-id holds them: each with the device it resolves to;
// links that point nowhere (an adapter being pulled) and plain files left out.

#include "platform/link_directory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace ornak {
namespace {

TEST(LinkDirectory, EachLinkWithTheDeviceItResolvesTo) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir dir(root.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("serial/by-id")));
    QFile device(root.filePath(QStringLiteral("ttyUSB0")));
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    device.close();
    const QString byId = root.filePath(QStringLiteral("serial/by-id"));
    // As udev writes them: relative to the folder.
    ASSERT_TRUE(QFile::link(QStringLiteral("../../ttyUSB0"), byId + QStringLiteral("/usb-FTDI")));
    ASSERT_TRUE(QFile::link(QStringLiteral("../../ttyUSB9"), byId + QStringLiteral("/usb-Gone")));
    QFile plain(byId + QStringLiteral("/README"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    const std::vector<DeviceLink> links = LinkDirectory(byId.toStdString()).links();
    ASSERT_EQ(links.size(), 1U);
    EXPECT_EQ(links[0].path, (byId + QStringLiteral("/usb-FTDI")).toStdString());
    EXPECT_EQ(links[0].target, QFileInfo(device.fileName()).canonicalFilePath().toStdString());

    EXPECT_TRUE(LinkDirectory(root.filePath(QStringLiteral("none")).toStdString()).links().empty());
}

}  // namespace
}  // namespace ornak
