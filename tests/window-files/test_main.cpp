// The window's file tests: one QApplication on the offscreen platform, with the per-user data
// and settings folders in a temporary folder of their own, so recovery copies and recent files
// never touch the user's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setApplicationName("ORNAK-01");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
