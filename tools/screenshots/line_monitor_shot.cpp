// ornak-line-monitor-shot: takes the picture of the Line Monitor in the README. Starts the
// editor's window on the port device given (the emulated panel), opens the monitor from its
// menu-bar command, writes and reads through the menus, closes each completion box, and saves
// the monitor window as a PNG.
//   ornak-line-monitor-shot DEVICE OUTPUT.png
// scripts/screenshot-monitor runs it on a virtual display with a settings store of its own.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>
#include <cstdio>

#include "platform/qsettings_store.h"
#include "platform/qt_serial_port.h"
#include "settings/port_setting.h"
#include "ui/main_window/frm_main_config.h"
#include "ui/line_monitor/line_monitor_model.h"
#include "ui/line_monitor/line_monitor_window.h"

namespace {

constexpr int kBoxWaitMs = 8000;
constexpr int kShotWidth = 1180;
constexpr int kShotHeight = 272;

// Runs the event loop until count boxes were closed, or the time ran out.
bool awaitBoxes(const int& closed, int count) {
    QElapsedTimer clock;
    clock.start();
    while (closed < count && clock.elapsed() < kBoxWaitMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return closed >= count;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORNAK-01"));
    if (argc != 3) {
        std::fprintf(stderr, "usage: ornak-line-monitor-shot DEVICE OUTPUT.png\n");
        return 2;
    }
    ornak::QSettingsStore store;
    ornak::settings::kPortDevices.write(store, 1, argv[1]);
    ornak::QtSerialPort port(store);
    ornak::frmMainConfig window(port, store);
    window.show();

    // The completion boxes are closed as a user would, once seen.
    int closed = 0;
    QTimer closer;
    closer.callOnTimeout([&closed] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::printf("box: %s\n", qPrintable(box->text()));
            box->done(QMessageBox::Ok);
            ++closed;
        }
    });
    closer.start(100);

    window.findChild<QAction*>("mnuLineMonitor")->trigger();
    auto* monitor = window.findChild<ornak::LineMonitorWindow*>("frmLineMonitor");
    monitor->resize(kShotWidth, kShotHeight);
    window.findChild<QAction*>("mnuDownload")->trigger();
    if (!awaitBoxes(closed, 1)) {
        std::fprintf(stderr, "the write was not answered\n");
        return 1;
    }
    window.findChild<QAction*>("mnuUpload")->trigger();
    if (!awaitBoxes(closed, 2)) {
        std::fprintf(stderr, "the read was not answered\n");
        return 1;
    }
    // The table takes the last lines in once the traffic rests.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 3 * ornak::LineMonitorModel::kQuietMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    monitor->raise();
    QApplication::processEvents();
    if (!monitor->grab().save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%d lines\n", monitor->table()->model()->rowCount());
    return 0;
}
