// The inputs as CSV: the exported text, the round trip, what an import accepts from a
// spreadsheet, and every refusal with its line and column.

#include "document/inputs_csv.h"

#include <gtest/gtest.h>

#include "document_fixtures.h"

namespace ornak {
namespace {

using test::replaced;

// Checks writing and reading of the inputs' CSV text against text built by hand, so an error
// shared by writer and reader cannot hide. defaultCsv gives the text of a new configuration, and
// withLine or replaced changes one spot in it, so a case differs from an accepted text in a known
// way. Accepted texts pass through readCsv and are compared as whole settings. Refused texts go to
// readInputsCsv directly, because there the line, column and reason are what counts. The cases
// share no state, and each table row stands alone.
constexpr const char* kHeader = "input,contact,reset,sounder,use,mode,delay\r\n";

// The CSV of a new configuration's inputs, written by hand.
std::string defaultCsv(const char* lineEnd = "\r\n") {
    // The header goes through the same line end as the rows, so an LF text holds no stray CRLF.
    std::string text = replaced(kHeader, "\r\n", lineEnd);
    for (int n = 1; n <= kInputCount; ++n) {
        text += std::to_string(n) + ",NO,MANUAL,BUZZER,SINGLE,ALARM,0" + lineEnd;
    }
    return text;
}

// csv with the line of input n replaced by line (no line end).
std::string withLine(const std::string& csv, int n, const std::string& line) {
    // The leading newline anchors the match to the start of a line: without it, input 4 would also
    // be found inside the line of input 14. The header's own line end serves as the anchor for
    // input 1. The trailing \r means csv must have CRLF line ends.
    const std::string old = "\n" + std::to_string(n) + ",NO,MANUAL,BUZZER,SINGLE,ALARM,0\r";
    return replaced(csv, old, "\n" + line + "\r");
}

// A refusal is recorded with its reason but does not stop the test. The caller then compares
// value-initialized settings, so its own expectation may fail as well.
InputSettings readCsv(const std::string& text) {
    const CsvReadResult result = readInputsCsv(text);
    EXPECT_TRUE(result.ok()) << result.refusal.reason;
    return result.inputs.value_or(InputSettings{});
}

TEST(InputsCsv, ExportsAHeaderAndOneCrlfLinePerInput) {
    EXPECT_EQ(writeInputsCsv(PanelConfig{}.inputs), defaultCsv());

    InputSettings inputs{};
    // Array positions start at 0, so inputs[1] is the line of input 2. A delay is held as a
    // position in steps of 0.2: 12 is written as 2.4.
    inputs[1] = {InputType::NC,    FaultType::Auto,           OutputType::Bell,
                 OutputBoth::Both, FaultIndicator::Indicator, 12};
    // -1 means that no delay is selected, which is written as an empty last field and not as 0.
    inputs[2].delay = -1;
    const std::string text = writeInputsCsv(inputs);
    // The searched text starts with the line end before input 2 and ends with the one after input
    // 3, so neither line can carry anything extra. The whole text is printed on failure.
    EXPECT_NE(text.find("\r\n2,NC,AUTO,BELL,BOTH,INDICATOR,2.4\r\n3,NO,MANUAL,BUZZER,SINGLE,"
                        "ALARM,\r\n"),
              std::string::npos)
        << text;
}

TEST(InputsCsv, ExportThenImportGivesTheSameInputs) {
    // Varied settings are needed here: with default ones, a reader that ignored the fields and
    // returned defaults would pass too.
    const InputSettings varied = test::variedDocument().config.inputs;
    EXPECT_EQ(readCsv(writeInputsCsv(varied)), varied);
}

TEST(InputsCsv, ImportAcceptsWhatSpreadsheetsWrite) {
    struct Case {
        const char* name;
        std::string text;
        // A plain function pointer, so the lambdas in the table can't capture anything.
        void (*expect)(InputSettings&);  // applied to the inputs of a new configuration
    };
    const std::string csv = defaultCsv();
    const Case cases[] = {
        {"LF line ends", defaultCsv("\n"), [](InputSettings&) {}},
        {"no line end after the last line", csv.substr(0, csv.size() - 2), [](InputSettings&) {}},
        {"a byte order mark", "\xEF\xBB\xBF" + csv, [](InputSettings&) {}},
        {"quoted fields, a quoted header",
         replaced(withLine(csv, 5, R"("5","NC","AUTO","BELL","BOTH","INDICATOR","1.2")"),
                  "input,contact", R"("input","Contact")"),
         [](InputSettings& in) {
             // Input 5 sits at position 4, and the quoted "1.2" is position 6 in the delay list (6
             // x 0.2).
             in[4] = {InputType::NC,    FaultType::Auto,           OutputType::Bell,
                      OutputBoth::Both, FaultIndicator::Indicator, 6};
         }},
        {"header in capitals", replaced(csv, "input,contact,reset", "INPUT,Contact,RESET"),
         [](InputSettings&) {}},
        {"lines in another order and blank lines",
         replaced(replaced(csv, "\r\n1,NO,MANUAL,BUZZER,SINGLE,ALARM,0\r\n", "\r\n\r\n"),
                  "64,NO,MANUAL,BUZZER,SINGLE,ALARM,0\r\n",
                  "64,NO,MANUAL,BUZZER,SINGLE,ALARM,0\r\n\n1,NC,MANUAL,BUZZER,SINGLE,ALARM,2\r\n"),
         [](InputSettings& in) {
             // The line of input 1 now stands last, after a blank line, and another blank line
             // marks its old place. Its values must still land at position 0: the number in the
             // first field decides, not the order of lines.
             in[0].inputType = InputType::NC;
             // The field reads 2, which is 10 steps of 0.2.
             in[0].delay = 10;
         }},
        {"an input number with a leading zero",
         withLine(csv, 7, "07,NC,MANUAL,BUZZER,SINGLE,ALARM,0"),
         [](InputSettings& in) { in[6].inputType = InputType::NC; }},
        {"empty delay for none, delays as numbers",
         withLine(withLine(csv, 7, "7,NO,MANUAL,BUZZER,SINGLE,ALARM,"), 8,
                  "8,NO,MANUAL,BUZZER,SINGLE,ALARM,01.20"),
         [](InputSettings& in) {
             // The empty field of input 7 gives no selection, while 01.20 for input 8 is compared
             // as a number and finds the same entry as 1.2.
             in[6].delay = -1;
             in[7].delay = 6;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the defaults and applies only its own differences, so the
        // comparison also catches a change to an input the case never mentions.
        InputSettings expected = PanelConfig{}.inputs;
        c.expect(expected);
        EXPECT_EQ(readCsv(c.text), expected);
    }
}

TEST(InputsCsv, ImportRefusalsNameLineAndColumn) {
    struct Case {
        const char* name;
        // Must be a std::string, since two cases hold a NUL byte and a plain C string would end
        // there. Such cases build their text with an explicit length.
        std::string text;
        int line;
        int column;
        const char* reason;  // a part of the reason
    };
    const std::string csv = defaultCsv();
    // Used both ways: appended to the full text it makes input 9 a duplicate, and taken out it
    // makes input 9 missing.
    const std::string line9 = "9,NO,MANUAL,BUZZER,SINGLE,ALARM,0\r\n";
    // clang-format off
    const Case cases[] = {
        {"empty file", "", 1, 1, "the file is empty"},
        {"only a byte order mark", "\xEF\xBB\xBF", 1, 1, "the file is empty"},
        {"no header", csv.substr(std::string(kHeader).size()), 1, 1,
         "the header names this column \"input\", not \"1\""},
        {"header with semicolons", replaced(csv, kHeader, "input;contact;reset;sounder;use;mode;delay\r\n"), 1, 1,
         "separated by commas"},
        {"header short of delay", replaced(csv, ",delay\r\n", "\r\n"), 1, 7, "missing"},
        {"wrong column", replaced(csv, "sounder,use", "use,sounder"), 1, 4,
         "names this column \"sounder\", not \"use\""},
        {"a value in lower case", withLine(csv, 12, "12,NO,manual,BUZZER,SINGLE,ALARM,0"), 13, 3,
         "\"manual\" is not MANUAL or AUTO"},
        {"the model's word for alarm", withLine(csv, 2, "2,NO,MANUAL,BUZZER,SINGLE,FAULT,0"), 3, 6,
         "\"FAULT\" is not ALARM or INDICATOR"},
        {"a blank around a word", withLine(csv, 2, "2, NC,MANUAL,BUZZER,SINGLE,ALARM,0"), 3, 2,
         "\" NC\" is not NO or NC"},
        {"delay not in the list", withLine(csv, 30, "30,NO,MANUAL,BUZZER,SINGLE,ALARM,1.3"), 31, 7,
         "\"1.3\" is not an input delay"},
        {"delay with a decimal comma", withLine(csv, 30, "30,NO,MANUAL,BUZZER,SINGLE,ALARM,\"1,2\""), 31, 7,
         "\"1,2\" is not an input delay"},
        {"a field missing", withLine(csv, 3, "3,NO,MANUAL,BUZZER,SINGLE,ALARM"), 4, 7,
         "missing; each line has the 7 fields"},
        {"a field too many", withLine(csv, 3, "3,NO,MANUAL,BUZZER,SINGLE,ALARM,0,x"), 4, 8,
         "one field too many"},
        {"input 0", withLine(csv, 3, "0,NO,MANUAL,BUZZER,SINGLE,ALARM,0"), 4, 1,
         "\"0\" is not an input number (1 to 64)"},
        {"input 65 on an extra line", csv + "65,NO,MANUAL,BUZZER,SINGLE,ALARM,0\r\n", 66, 1,
         "\"65\" is not an input number"},
        {"a row of empty cells", csv + ",,,,,,\r\n", 66, 1, "\"\" is not an input number"},
        {"an input twice", csv + line9, 66, 1, "input 9 is given again (first on line 10)"},
        {"a missing input", replaced(csv, line9, ""), 65, 1, "input 9 has no line"},
        {"a newline inside quotes moves the lines",
         withLine(csv, 4, "4,\"NO\nNC\",MANUAL,BUZZER,SINGLE,ALARM,0"), 5, 2,
         "\"NO\\x0ANC\" is not NO or NC"},
        {"an unclosed quote", withLine(csv, 6, "6,NO,\"MANUAL,BUZZER,SINGLE,ALARM,0"), 7, 3,
         "a quoted field that is never closed"},
        {"a quote inside a field", withLine(csv, 6, "6,N\"O,MANUAL,BUZZER,SINGLE,ALARM,0"), 7, 2,
         "a quote inside a field"},
        {"text after a closing quote", withLine(csv, 6, "6,\"NO\"x,MANUAL,BUZZER,SINGLE,ALARM,0"), 7, 2,
         "text after the closing quote"},
        {"bytes that are not UTF-8", withLine(csv, 6, "6,\xFF\xFE,MANUAL,BUZZER,SINGLE,ALARM,0"), 7, 2,
         "\"\\xFF\\xFE\" is not NO or NC"},
        // A NUL byte is a byte like any other: it never ends the text early.
        {"a NUL after the last line", csv + std::string(1, '\0'), 66, 1,
         "\"\\x00\" is not an input number"},
        {"a NUL and more inside a field",
         withLine(csv, 6, std::string("6,NO\0NC,MANUAL,BUZZER,SINGLE,ALARM,0", 36)), 7, 2,
         "\"NO\\x00NC\" is not NO or NC"},
        {"larger than 1 MiB", csv + std::string(kMaxCsvBytes, '\n'), 1, 1, "at most 1048576"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The case name is the only way to tell which table row failed, as all rows share the
        // expectations below.
        SCOPED_TRACE(c.name);
        const CsvReadResult result = readInputsCsv(c.text);
        // Fatal on purpose: an accepted text has no refusal to examine. It ends the whole test, so
        // the later cases don't run.
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.refusal.line, c.line) << result.refusal.reason;
        EXPECT_EQ(result.refusal.column, c.column) << result.refusal.reason;
        EXPECT_NE(result.refusal.reason.find(c.reason), std::string::npos) << result.refusal.reason;
        // The position must appear in the message the user reads too, not just in the refusal's
        // number fields.
        const std::string where =
            "line " + std::to_string(c.line) + ", column " + std::to_string(c.column);
        EXPECT_NE(result.refusal.reason.find(where), std::string::npos) << result.refusal.reason;
    }
}

}  // namespace
}  // namespace ornak
