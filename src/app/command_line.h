#pragma once
// The editor's command line: an optional configuration file to open, --help and --version,
// answered as ornak-cli and ornak-panel-sim answer them. The help and the version are found
// before the application object exists, so that they need no display; the rest is parsed once
// QApplication has taken its own options (-platform, -style, ...).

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

// arguments with the program first, without Qt's own options.
EditorCommandLine parseEditorCommandLine(const QStringList& arguments);

// The help or the version when the command line asks for one (Outcome Help or Version), else
// Outcome Run; Qt's own options may still be among the arguments.
EditorCommandLine helpOrVersionAsked(const QStringList& arguments);

// argv as text, for the parse before the application object exists.
QStringList argumentsOf(int argc, const char* const* argv);

}  // namespace ornak
