// ornak-configurator: the ORNAK-01 editor. One main window that edits a panel configuration,
// writes it to the panel and reads it back over the serial port the user stored.

#include <QApplication>
#include <QIcon>

#include "platform/qsettings_store.h"
#include "platform/qt_serial_port.h"
#include "ui/frm_main_config.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Boxes without a title of their own show the application's name.
    QApplication::setApplicationName(QStringLiteral("ORNAK-01"));
    QApplication::setDesktopFileName(QStringLiteral("ornak-configurator"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("ornak-configurator")));

    ornak::QSettingsStore store;
    ornak::QtSerialPort port(store);
    ornak::frmMainConfig window(port, store);
    window.show();
    // Closing the window ends the program.
    return QApplication::exec();
}
