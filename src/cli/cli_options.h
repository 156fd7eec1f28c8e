#pragma once
// The command line of ornak-cli, parsed with QCommandLineParser into one command and its
// arguments by the table of commands; every mistake is a value with a message, never an exit
// from inside the parser.

#include <QString>
#include <QStringList>
#include <optional>

#include "cli/command_table.h"

namespace ornak::cli {

struct CliOptions {
    Command command = Command::Read;
    QString file;        // write, compare, report, fingerprint
    QString output;      // -o: read (empty: standard output), report (required)
    QString newAddress;  // change-address
    bool verify = false;
    // --port N: the port number text as the window uses it; empty: the stored "Comm Port".
    QString port;
    // --device PATH (or COMn): the device to open, whatever device the port number names.
    QString device;
    // --address A: the current address; empty: the file's (write, fingerprint), or 1.
    QString address;
    bool json = false;
};

struct ParsedCommandLine {
    enum class Outcome { Run, Help, Version, Error };
    Outcome outcome = Outcome::Error;
    CliOptions options;  // when Run
    QString text;        // the help or version text, or the error for a person
};

// arguments as QCoreApplication::arguments() gives them, the program first.
ParsedCommandLine parseCommandLine(const QStringList& arguments);

// "read", "write", ... as typed on the command line.
QString commandName(Command command);

// True when the command line runs the report command, which needs a graphics platform (fonts,
// page layout): the program must then make a QGuiApplication. Asked before any application
// object exists; help and version texts never need one.
bool commandLineMakesReport(int argc, const char* const* argv);

}  // namespace ornak::cli
