// Widget tests need one QApplication; they run on the offscreen platform unless told otherwise.
// The application carries the editor's name, as boxes without a title of their own show it.
// The report module is loaded from the build tree, as the programs load it from beside them.

#include <gtest/gtest.h>

#include <QApplication>

#include "report/report_module.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("ORNAK-01");
    ornak::addReportModuleFolder(QStringLiteral(ORNAK_REPORT_MODULE_DIR));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
