// ornak-cli's command line without running a command: the help forms, the parse of each
// command's arguments and options, the messages of mistakes, and which command lines need the
// report module's graphics platform before the application object is made.

#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "cli/cli_help.h"
#include "cli/cli_options.h"

namespace ornak::cli {
namespace {

using Outcome = ParsedCommandLine::Outcome;

// The list comes in by value, so the prepend changes a copy. The parser takes the first word as
// the program; a full path stands there while the expected messages say plain ornak-cli, so a
// message built from that word would fail the tests.
ParsedCommandLine parse(QStringList words) {
    words.prepend(QStringLiteral("/usr/local/bin/ornak-cli"));
    return parseCommandLine(words);
}

// Help is asked for by an option alone, by an option before or after a command, and by the word
// help. Where a command is named, its own usage line has to come back, even if the line could not
// run: report --help has no file and no -o and still gives Help, not Error.
TEST(CliCommandLine, HelpForTheProgramAndForEachCommand) {
    struct Case {
        const char* name;
        QStringList words;
        QString firstLine;
    };
    const QString program = QStringLiteral("Usage: ornak-cli COMMAND [ARGUMENT] [OPTION]...");
    const QString read = QStringLiteral("Usage: ornak-cli read [-o FILE] [OPTION]...");
    const QString report = QStringLiteral("Usage: ornak-cli report FILE -o OUT.pdf [OPTION]...");
    const Case cases[] = {
        {"--help", {"--help"}, program},
        {"-h", {"-h"}, program},
        {"read -h", {"read", "-h"}, read},
        {"help", {"help"}, program},
        {"help read", {"help", "read"}, read},
        {"read --help", {"read", "--help"}, read},
        {"--help before the command", {"--help", "read"}, read},
        {"help wins over a missing argument", {"report", "--help"}, report},
        {"help wins over --version", {"report", "--version", "--help"}, report},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedCommandLine parsed = parse(c.words);
        // A wrong outcome ends the whole test here, so the cases after it do not run. The text is
        // printed because an error's message tells what the parser objected to.
        ASSERT_EQ(parsed.outcome, Outcome::Help) << parsed.text.toStdString();
        // Taking section 0 to 0 gives what stands before the first line break, so this test fixes
        // the usage line and leaves the rest of the help free to be reworded.
        EXPECT_EQ(parsed.text.section(QLatin1Char('\n'), 0, 0), c.firstLine);
        EXPECT_TRUE(parsed.text.endsWith(QLatin1Char('\n')));
    }
}

// Each command's help names the options it takes and no other; -o is described for the
// command it belongs to.
TEST(CliCommandLine, CommandHelpListsItsOwnOptions) {
    // Both lists hold pieces of text looked for anywhere in the help, the usage line included. The
    // absent ones are bare names: --port also matches --port N, so an option is caught whatever
    // its value is called.
    struct Case {
        const char* command;
        std::vector<const char*> listed;
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {"read",
         {"-o, --output FILE", "--port N", "--device PATH", "--json"},
         {"--verify", "--address"}},
        {"write", {"--verify", "--port N", "--address A", "--json"}, {"--output"}},
        {"report", {"the PDF file to write", "--address A"}, {"--port", "--device", "--verify"}},
        {"ports", {"--json", "--help", "--version"}, {"--output", "--port", "--address"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The outcome is not checked: an error message would not hold all the listed pieces, so a
        // failed parse shows in the first loop.
        const QString help = parse({QStringLiteral("help"), QLatin1String(c.command)}).text;
        for (const char* text : c.listed) {
            EXPECT_TRUE(help.contains(QLatin1String(text))) << text << "\n" << help.toStdString();
        }
        for (const char* text : c.absent) {
            EXPECT_FALSE(help.contains(QLatin1String(text))) << text << "\n" << help.toStdString();
        }
    }
}

TEST(CliCommandLine, VersionIsTheProgramAndTheVersion) {
    for (const char* option : {"--version", "-v"}) {
        SCOPED_TRACE(option);
        const ParsedCommandLine parsed = parse({QLatin1String(option)});
        ASSERT_EQ(parsed.outcome, Outcome::Version);
        // ORNAK_VERSION has to be a string literal, since the compiler joins it with the pieces
        // beside it.
        EXPECT_EQ(parsed.text, QStringLiteral("ornak-cli " ORNAK_VERSION "\n"));
    }
}

// Every mistake: "ornak-cli[ COMMAND]: what", lower case, no full stop, then where the help is.
TEST(CliCommandLine, MistakesInOneStyle) {
    struct Case {
        const char* name;
        QStringList words;
        QString text;
    };
    // It starts with the line break, so it can be added straight to a message. Messages that name
    // a command before the colon point to that command's help instead. A command on the line does
    // not decide this: read --port without a value still points to the program's help.
    const QString tryProgram = QStringLiteral("\nTry 'ornak-cli --help' for more information.");
    const Case cases[] = {
        {"unknown option", {"read", "--frob"}, "ornak-cli: unknown option --frob" + tryProgram},
        {"unknown one-letter option", {"read", "-x"}, "ornak-cli: unknown option -x" + tryProgram},
        {"missing value",
         {"read", "--port"},
         "ornak-cli: missing value after '--port'" + tryProgram},
        {"value of a flag",
         {"write", "f", "--verify=yes"},
         "ornak-cli: unexpected value after '--verify'" + tryProgram},
        {"help of an unknown command",
         {"help", "erase"},
         "ornak-cli: unknown command 'erase'" + tryProgram},
        {"help of two commands",
         {"help", "read", "write"},
         "ornak-cli: unexpected argument 'write'; usage: ornak-cli help [COMMAND]" + tryProgram},
        {"a second argument",
         {"compare", "a", "b"},
         "ornak-cli compare: unexpected argument 'b'; usage: ornak-cli compare FILE\n"
         "Try 'ornak-cli compare --help' for more information."},
        {"an option of another command",
         {"ports", "--verify"},
         "ornak-cli ports: option --verify does not apply to ports\n"
         "Try 'ornak-cli ports --help' for more information."},
        {"an empty output",
         {"read", "-o", ""},
         "ornak-cli read: option --output needs a file name\n"
         "Try 'ornak-cli read --help' for more information."},
        {"an empty device",
         {"read", "--device", " "},
         "ornak-cli: --device needs a device path" + tryProgram},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedCommandLine parsed = parse(c.words);
        EXPECT_EQ(parsed.outcome, Outcome::Error);
        // The whole text is compared, which also fixes that an error ends without a line break,
        // unlike the help and version texts.
        EXPECT_EQ(parsed.text, c.text);
    }
}

TEST(CliCommandLine, OptionsAndArgumentsReachTheCommand) {
    // Both ways to give a value are covered: joined with an equals sign for the device, and as the
    // next word for the address. The address is compared as text, not as a number.
    const ParsedCommandLine write = parse(
        {"write", "plan.ornak", "--verify", "--device=/dev/ttyUSB0", "--address", "7", "--json"});
    ASSERT_EQ(write.outcome, Outcome::Run) << write.text.toStdString();
    EXPECT_EQ(write.options.command, Command::Write);
    EXPECT_EQ(write.options.file, "plan.ornak");
    EXPECT_TRUE(write.options.verify);
    EXPECT_EQ(write.options.device, "/dev/ttyUSB0");
    EXPECT_EQ(write.options.address, "7");
    EXPECT_TRUE(write.options.json);

    // The command decides where its one argument goes: write puts it in file, change-address puts
    // 12 in newAddress and leaves file empty.
    const ParsedCommandLine change = parse({"change-address", "12", "--port", "3"});
    ASSERT_EQ(change.outcome, Outcome::Run) << change.text.toStdString();
    EXPECT_EQ(change.options.newAddress, "12");
    EXPECT_TRUE(change.options.file.isEmpty());
    EXPECT_EQ(change.options.port, "3");
}

// Only a command line that runs the report makes a graphics application; the words of other
// command lines ("report" as a file name or an option's value, or help about it) do not.
TEST(CliCommandLine, OnlyTheReportCommandNeedsGraphics) {
    // These words do not go through parse(), so each list starts with the program's name itself.
    struct Case {
        std::vector<const char*> argv;
        bool report;
    };
    // What counts is which word is the command. In "--device report read" the option takes report
    // as its value, so read is the command and the answer is false; after "--" report is the
    // command again. Some true cases lack the file or -o, so the line need not be complete.
    const Case cases[] = {
        {{"ornak-cli", "report", "a.ornak", "-o", "a.pdf"}, true},
        {{"ornak-cli", "--json", "report", "a.ornak"}, true},
        {{"ornak-cli", "-o", "x.pdf", "report", "a.ornak"}, true},
        {{"ornak-cli", "--", "report"}, true},
        {{"ornak-cli", "write", "report"}, false},
        {{"ornak-cli", "--device", "report", "read"}, false},
        {{"ornak-cli", "--output=report", "read"}, false},
        {{"ornak-cli", "help", "report"}, false},
        {{"ornak-cli", "--help", "report"}, false},
        {{"ornak-cli", "--version", "report"}, false},
        {{"ornak-cli", "-h", "report"}, false},
        {{"ornak-cli"}, false},
    };
    for (const Case& c : cases) {
        // The cases have no names, so the joined words tell which one failed.
        std::string line;
        for (const char* word : c.argv) {
            line += std::string(word) + ' ';
        }
        SCOPED_TRACE(line);
        // Unlike main's argv, the vector has no null pointer after the last word, so the function
        // has to stop at the count.
        EXPECT_EQ(commandLineMakesReport(static_cast<int>(c.argv.size()), c.argv.data()), c.report);
    }
}

}  // namespace
}  // namespace ornak::cli
