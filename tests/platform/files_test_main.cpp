// The file tests need a Qt application object. Started with ORNAK_HOLD_RECOVERY set to a
// folder, the program instead plays an editor with unsaved work: it keeps a recovery copy
// there, says "ready" and waits to be killed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

#include "platform/recovery_store.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QByteArray holdIn = qgetenv("ORNAK_HOLD_RECOVERY");
    if (!holdIn.isEmpty()) {
        ornak::RecoveryStore store(QString::fromLocal8Bit(holdIn));
        if (!store.keep("unsaved work").ok) {
            return 1;
        }
        std::puts("ready");
        std::fflush(stdout);
        QThread::sleep(60);
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
