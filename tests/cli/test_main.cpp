// ornak-cli's tests run the program and the emulated panel as child processes: they need a Qt
// application object for QProcess and the event loops that wait for the panel's log.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
