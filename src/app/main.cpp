// ornak-configurator: the ORNAK-01 editor. One main window that edits a panel configuration,
// writes it to the panel and reads it back over the serial port the user stored.

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include "platform/qsettings_store.h"
#include "platform/qt_serial_port.h"
#include "ui/frm_main_config.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Boxes without a title of their own show the application's name.
    QApplication::setApplicationName(QStringLiteral("ORNAK-01"));
    QApplication::setApplicationVersion(QStringLiteral(ORNAK_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("ornak-configurator"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("ornak-configurator")));

    // --help and --version print and end the program; an unknown option ends it with status 1.
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The ORNAK-01 Configurator: edit an ORNAK-01 alarm annunciator panel's "
                       "configuration, write it to the panel and read it back."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);

    ornak::QSettingsStore store;
    ornak::QtSerialPort port(store);
    ornak::frmMainConfig window(port, store);
    window.show();
    // Closing the window ends the program.
    return QApplication::exec();
}
