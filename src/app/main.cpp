// ornak-configurator: the ORNAK-01 editor. One main window that edits a panel configuration,
// writes it to the panel and reads it back over the serial port the user stored.

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <cstdio>

#include "app/command_line.h"
#include "platform/qsettings_store.h"
#include "platform/qt_serial_port.h"
#include "program/program_text.h"
#include "ui/main_window/frm_main_config.h"

namespace {

// --help and --version print and end the program, an unknown option ends it with status 2.
int answerWithoutWindow(const ornak::EditorCommandLine& line) {
    const QByteArray text = line.text.toLocal8Bit();
    const bool error = line.outcome == ornak::EditorCommandLine::Outcome::Error;
    std::fputs(text.constData(), error ? stderr : stdout);
    if (error) {
        std::fputc('\n', stderr);
    }
    return error ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The help and the version need no display.
    const ornak::EditorCommandLine asked =
        ornak::helpOrVersionAsked(ornak::argumentsOf(argc, argv));
    if (asked.outcome != ornak::EditorCommandLine::Outcome::Run) {
        return answerWithoutWindow(asked);
    }

    QApplication app(argc, argv);
    // Boxes without a title of their own show the application's name.
    QApplication::setApplicationName(QStringLiteral("ORNAK-01"));
    QApplication::setApplicationVersion(QLatin1String(ornak::programVersion()));
    QApplication::setDesktopFileName(QStringLiteral("ornak-configurator"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("ornak-configurator")));
    // The command line without Qt's own options, as the application decodes it (on Windows,
    // from its wide form).
    const ornak::EditorCommandLine line =
        ornak::parseEditorCommandLine(QCoreApplication::arguments());
    if (line.outcome != ornak::EditorCommandLine::Outcome::Run) {
        return answerWithoutWindow(line);
    }
    const QString file = line.file;

    ornak::QSettingsStore store;
    ornak::QtSerialPort port(store);
    ornak::frmMainConfig window(port, store);
    window.show();
    // After the start-up: the unsaved work of an editor that ended without closing, then the
    // file named on the command line.
    QTimer::singleShot(0, &window, [&window, file] { window.startUp(file); });
    // Closing the window ends the program.
    return QApplication::exec();
}
