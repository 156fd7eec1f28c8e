#pragma once
// The editor's command line: an optional configuration file to open, --help and --version,
// answered as ornak-cli and ornak-panel-sim answer them. Parsed before the application object
// exists, so that the help and the version need no display.

#include <QString>
#include <QStringList>

namespace ornak {

inline constexpr const char* kEditorProgram = "ornak-configurator";

struct EditorCommandLine {
    enum class Outcome { Run, Help, Version, Error };
    Outcome outcome = Outcome::Run;
    QString text;  // the help or version, or the error for a person
    QString file;  // the file to open; empty for none
};

// arguments with the program first.
EditorCommandLine parseEditorCommandLine(const QStringList& arguments);

// argv as text, for the parse before the application object exists.
QStringList argumentsOf(int argc, const char* const* argv);

}  // namespace ornak
