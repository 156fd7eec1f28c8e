// A test editor left with unsaved work, for the recovery tests to kill: the real main window
// over the scripted port, a few edits through its controls, its recovery copy kept at once.
// Writes the window's document (and its controls, one line each) to the files it is given,
// prints "ready" and runs until it is killed.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTextStream>
#include <cstdio>
#include <string>

#include "document/config_file.h"
#include "fake_serial_port.h"
#include "memory_settings_store.h"
#include "ui/main_window/frm_main_config.h"
#include "ui/main_window/input_properties.h"
#include "ui/files/recovery_keeper.h"
#include "window_state.h"

namespace {

bool writeFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
}

template <typename T>
T* child(const QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QLatin1String(name));
    if (!found) {
        std::fprintf(stderr, "no control %s\n", name);
        std::exit(2);
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORNAK-01"));  // as the editor's own
    if (argc != 3) {
        std::fprintf(stderr, "usage: unsaved_editor DOCUMENT_FILE CONTROLS_FILE\n");
        return 2;
    }
    ornak::testing::MemorySettingsStore store;
    ornak::testing::FakeSerialPort port;
    ornak::frmMainConfig window(port, store);
    window.show();
    window.startUp();

    // One edit of each kind a user makes most: a row click, a bulk button, a list selection.
    child<ornak::InputProperties>(window, "InputP3")
        ->control(ornak::RowControl::Indicator)
        ->click();
    child<QPushButton>(window, "indicator_btn")->click();
    window.delayList(7)->setCurrentIndex(5);
    child<ornak::InputProperties>(window, "InputP12")->control(ornak::RowControl::Nc)->click();
    QCoreApplication::processEvents();
    window.recoveryKeeper().keepNow();
    if (!window.isWindowModified() ||
        !QFileInfo::exists(window.recoveryKeeper().store().ownPath())) {
        std::fprintf(stderr, "no unsaved work kept\n");
        return 3;
    }

    std::string controls;
    for (const std::string& line : ornak::testing::describeWindow(window)) {
        controls += line + '\n';
    }
    if (!writeFile(QString::fromLocal8Bit(argv[1]),
                   ornak::writeConfigFile(window.configControls().document())) ||
        !writeFile(QString::fromLocal8Bit(argv[2]), controls)) {
        std::fprintf(stderr, "the expected state cannot be written\n");
        return 4;
    }
    std::printf("ready %lld\n", static_cast<long long>(QCoreApplication::applicationPid()));
    std::fflush(stdout);
    return QApplication::exec();
}
