// The QSettings store in a temporary folder: values round-trip under "Setting/Comm Port" and
// "Ports/n", the native store lives where the user's file would, and a file that is not valid
// or cannot be written is reported without a crash.

#include "platform/qsettings_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "settings/port_setting.h"

namespace ornak {
namespace {

class QSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The native store of this process now lives in the temporary folder, never in the
        // real user's configuration.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    }

    void writeFile(const QString& path, const QByteArray& content) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    QTemporaryDir m_dir;
    QString m_file = m_dir.filePath(QStringLiteral("settings.conf"));
};

TEST_F(QSettingsStoreTest, ValuesRoundTripAndOutliveTheStore) {
    {
        QSettingsStore store(m_file);
        EXPECT_EQ(store.value("Setting", "Comm Port"), std::nullopt);
        EXPECT_TRUE(store.setValue("Setting", "Comm Port", "12"));
        EXPECT_TRUE(store.setValue("Ports", "3", "/dev/ttyUSB0"));
        EXPECT_EQ(store.value("Setting", "Comm Port"), "12");
    }
    QSettingsStore later(m_file);
    EXPECT_EQ(later.value("Setting", "Comm Port"), "12");
    EXPECT_EQ(later.value("Ports", "3"), "/dev/ttyUSB0");
    EXPECT_EQ(later.value("Ports", "4"), std::nullopt);
    EXPECT_EQ(storedCommPort(later), "12");
}

TEST_F(QSettingsStoreTest, SeveralValuesAtOnceAreWrittenAndKeptTogether) {
    {
        QSettingsStore store(m_file);
        EXPECT_TRUE(store.setValues({{"RecentFiles", "1", "/a.ornak"},
                                     {"RecentFiles", "2", ""},
                                     {"Report", "Site", "Plant, hall 2"}}));
    }
    QSettingsStore later(m_file);
    EXPECT_EQ(later.value("RecentFiles", "1"), "/a.ornak");
    EXPECT_EQ(later.value("RecentFiles", "2"), "");
    EXPECT_EQ(later.value("Report", "Site"), "Plant, hall 2");
}

TEST_F(QSettingsStoreTest, NativeStoreUsesTheApplicationsOwnFile) {
    QSettingsStore store;
    ASSERT_TRUE(store.setValue("Setting", "Comm Port", "5"));
#ifndef Q_OS_WIN
    EXPECT_EQ(store.fileName(), m_dir.filePath(QStringLiteral("ORNAK-01/ORNAK-01.conf")));
    QSettingsStore byPath(store.fileName());
    EXPECT_EQ(byPath.value("Setting", "Comm Port"), "5");
#endif
}

struct FileCase {
    const char* name;
    QByteArray content;
    std::optional<std::string> commPort;
};

TEST_F(QSettingsStoreTest, ReadsWhatAUserFileHolds) {
    // clang-format off
    const FileCase cases[] = {
        {"a valid file", "[Setting]\nComm%20Port=7\n", "7"},
        {"a text that is not a number", "[Setting]\nComm%20Port=abc\n", "abc"},
        {"a comma in the value", "[Setting]\nComm%20Port=3, 4\n", "3, 4"},
        {"an empty file", "", std::nullopt},
        {"binary garbage", QByteArray("\xff\xfe\x00garbage\n[[[\n=\n", 16), std::nullopt},
        // Not valid as a whole: nothing in it is trusted, not even the line that parses.
        {"a broken section", "[Setting\nComm%20Port=3\n", std::nullopt},
    };
    // clang-format on
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_dir.filePath(QStringLiteral("%1.conf").arg(c.name));
        writeFile(path, c.content);
        QSettingsStore store(path);
        EXPECT_EQ(store.value("Setting", "Comm Port"), c.commPort);
        EXPECT_EQ(storedCommPort(store), c.commPort.value_or("1"));
    }
}

TEST_F(QSettingsStoreTest, ChoosingAPortRepairsAnInvalidFile) {
    writeFile(m_file, QByteArray("\xff\xfe\x00garbage\n[[[\n=\n", 16));
    QSettingsStore store(m_file);
    EXPECT_EQ(store.value("Setting", "Comm Port"), std::nullopt);
    EXPECT_TRUE(store.setValue("Setting", "Comm Port", "4"));
    EXPECT_EQ(store.value("Setting", "Comm Port"), "4");
    QSettingsStore later(m_file);
    EXPECT_EQ(later.value("Setting", "Comm Port"), "4");
}

TEST_F(QSettingsStoreTest, AFileThatCannotBeWrittenIsReported) {
    // The folder of the file is a plain file: nobody, not even root, can create it.
    writeFile(m_dir.filePath(QStringLiteral("blocker")), "x");
    QSettingsStore store(m_dir.filePath(QStringLiteral("blocker/settings.conf")));
    EXPECT_FALSE(store.setValue("Setting", "Comm Port", "2"));
}

}  // namespace
}  // namespace ornak
