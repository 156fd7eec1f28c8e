// ornak-configurator: the ORNAK-01 editor. One main window that edits a panel configuration,
// writes it to the panel and reads it back over the serial port the user stored.

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QTimer>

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
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A configuration file (.ornak) to open."),
                                 QStringLiteral("[file]"));
    parser.process(app);
    const QStringList files = parser.positionalArguments();

    ornak::QSettingsStore store;
    ornak::QtSerialPort port(store);
    ornak::frmMainConfig window(port, store);
    window.show();
    // After the start-up: the unsaved work of an editor that ended without closing, then the
    // file named on the command line.
    const QString file = files.isEmpty() ? QString() : files.first();
    QTimer::singleShot(0, &window, [&window, file] { window.startUp(file); });
    // Closing the window ends the program.
    return QApplication::exec();
}
