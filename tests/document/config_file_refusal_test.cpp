// Every way the configuration file reader refuses a file: the kind, the field's path, the
// position of a JSON error, and a reason that names them.

#include <gtest/gtest.h>

#include "document/config_file.h"
#include "document_fixtures.h"

namespace ornak {
namespace {

using test::defaultFileText;
using test::defaultInputLine;
using test::replaced;

// The line of input n with one of its fields replaced.
std::string inputWith(const std::string& base, int n, const std::string& from,
                      const std::string& to) {
    // The edit is made within the one line first, and that line is then exchanged in the whole
    // text. Replacing straight in the base would not single out input n, because text such as
    // "delay": 0 stands in the lines of other inputs too. Inputs count from 1 and paths from 0, so
    // a change to input 6 is expected at inputs[5].
    return replaced(base, defaultInputLine(n), replaced(defaultInputLine(n), from, to));
}

// One refused text and what the refusal must say. An empty path means that the refusal belongs to
// the file as a whole, as with broken JSON, another format or too many bytes.
struct Case {
    const char* name;
    std::string text;
    FileProblem problem;
    std::string path;
    // Positions count from 1, so 0 stands for none. Cases about fields leave both at 0, and the
    // check still compares them: a field's refusal that carried a position would fail.
    int line = 0;
    int column = 0;
};

// Checks one case for all the tables below. The ASSERT leaves only this function, so when a text
// is accepted by mistake, the caller's loop still goes on to the next case.
void expectRefused(const Case& c) {
    SCOPED_TRACE(c.name);
    const FileReadResult result = readConfigFile(c.text);
    ASSERT_FALSE(result.ok());
    const FileRefusal& r = result.refusal;
    EXPECT_EQ(r.problem, c.problem) << r.reason;
    EXPECT_EQ(r.path, c.path) << r.reason;
    EXPECT_EQ(r.line, c.line) << r.reason;
    EXPECT_EQ(r.column, c.column) << r.reason;
    // The path must also appear in the words shown to the user. An empty path is found in any
    // text, so this says nothing about refusals of the whole file.
    EXPECT_NE(r.reason.find(c.path), std::string::npos) << r.reason;
    if (c.line != 0) {
        const std::string where =
            "line " + std::to_string(c.line) + ", column " + std::to_string(c.column);
        EXPECT_NE(r.reason.find(where), std::string::npos) << r.reason;
    }
}

TEST(ConfigFileRefusal, NotJsonNamesLineAndColumnInCharacters) {
    const std::string base = defaultFileText();
    const std::string version = "  \"version\": 1,\n";
    const Case cases[] = {
        {"empty file", "", FileProblem::NotJson, "", 1, 1},
        {"doubled comma", replaced(base, "\"flashRateMs\": 250,", "\"flashRateMs\": 250,,"),
         FileProblem::NotJson, "", 5, 22},
        // The u-umlaut is two bytes but one character.
        {"column counts characters",
         replaced(base, "\"currentAddress\": \"1\",", "\"currentAddress\": \"\xC3\xBC\",,"),
         FileProblem::NotJson, "", 8, 25},
        {"cut short", base.substr(0, base.find(version) + version.size()), FileProblem::NotJson, "",
         4, 1},
        {"text after the object", base + "x", FileProblem::NotJson, "", 78, 1},
        {"a byte that is not UTF-8", replaced(base, "\"1\"", "\"\xFF\""), FileProblem::NotJson, "",
         8, 22},
        {"a comment", replaced(base, "{\n", "{ // site A\n"), FileProblem::NotJson, "", 1, 3},
        {"after a byte order mark", "\xEF\xBB\xBF{,", FileProblem::NotJson, "", 1, 2},
        // A NUL byte, which the JSON parser alone would take for the end of the text.
        {"a NUL after the object, then more", base + std::string("\0{\"x\": 1}", 10),
         FileProblem::NotJson, "", 78, 1},
        {"a NUL after the object alone", base + std::string(1, '\0'), FileProblem::NotJson, "", 78,
         1},
        {"a NUL in the blanks", replaced(base, "{\n", std::string("{\n\0", 3)),
         FileProblem::NotJson, "", 2, 1},
        {"a NUL in a text", replaced(base, "\"1\"", std::string("\"1\0\"", 4)),
         FileProblem::NotJson, "", 8, 23},
        // The first fault is the one reported.
        {"a NUL after an earlier fault",
         replaced(base, "\"flashRateMs\": 250,", "\"flashRateMs\": 250,,") + std::string(1, '\0'),
         FileProblem::NotJson, "", 5, 22},
    };
    for (const Case& c : cases) {
        expectRefused(c);
    }
}

// A missing or different format name makes the file another format, with no path, while a missing
// version is a missing field. The name is compared with its letter case. Only a version above 1 is
// called newer: 0 is out of range and "1" in quotes is the wrong type.
TEST(ConfigFileRefusal, AnotherFormatOrANewerVersion) {
    const std::string base = defaultFileText();
    const Case cases[] = {
        {"an array", "[1, 2]", FileProblem::OtherFormat, ""},
        {"no format name", R"({"version": 1})", FileProblem::OtherFormat, ""},
        {"another format name",
         replaced(base, "\"ORNAK-01 configuration\"", "\"ORNAK-02 configuration\""),
         FileProblem::OtherFormat, ""},
        {"format name in other letter case",
         replaced(base, "\"ORNAK-01 configuration\"", "\"ornak-01 configuration\""),
         FileProblem::OtherFormat, ""},
        {"a newer version", replaced(base, "\"version\": 1", "\"version\": 2"),
         FileProblem::NewerVersion, "version"},
        {"no version", replaced(base, "  \"version\": 1,\n", ""), FileProblem::MissingField,
         "version"},
        {"version zero", replaced(base, "\"version\": 1", "\"version\": 0"),
         FileProblem::OutOfRange, "version"},
        {"version as text", replaced(base, "\"version\": 1", "\"version\": \"1\""),
         FileProblem::WrongType, "version"},
    };
    for (const Case& c : cases) {
        expectRefused(c);
    }
}

// A path joins object fields with dots and list places in brackets counted from 0. With 63 inputs
// the path is inputs[63], the place where input 64 should be. A field that is present but null
// counts as the wrong type, not as missing.
TEST(ConfigFileRefusal, MissingFieldsAndWrongTypesByPath) {
    // This text ends with the closing of its inputs list and of the object, so the editor cases
    // put their part between those two.
    const std::string base = defaultFileText();
    const Case cases[] = {
        {"no point count", replaced(base, "  \"pointCount\": 16,\n", ""), FileProblem::MissingField,
         "pointCount"},
        {"no seconds", replaced(base, ", \"seconds\": 1", ""), FileProblem::MissingField,
         "autoAcknowledge.seconds"},
        {"no inputs", replaced(base, "\"inputs\"", "\"inputz\""), FileProblem::MissingField,
         "inputs"},
        {"input 6 without delay", inputWith(base, 6, ", \"delay\": 0", ""),
         FileProblem::MissingField, "inputs[5].delay"},
        {"input 6 without its number", inputWith(base, 6, "\"input\": 6, ", ""),
         FileProblem::MissingField, "inputs[5].input"},
        {"63 inputs", replaced(base, ",\n    " + defaultInputLine(64), ""),
         FileProblem::MissingField, "inputs[63]"},
        {"point count as text", replaced(base, "\"pointCount\": 16", "\"pointCount\": \"16\""),
         FileProblem::WrongType, "pointCount"},
        {"delay as text", inputWith(base, 6, "\"delay\": 0", "\"delay\": \"1.2\""),
         FileProblem::WrongType, "inputs[5].delay"},
        {"flag as a number",
         replaced(base, "{\"enabled\": false, \"minutes\": 1}", "{\"enabled\": 1, \"minutes\": 1}"),
         FileProblem::WrongType, "ringback.enabled"},
        {"auto-acknowledge as a flag",
         replaced(base, "{\"enabled\": false, \"seconds\": 1}", "true"), FileProblem::WrongType,
         "autoAcknowledge"},
        {"address as a number",
         replaced(base, "\"currentAddress\": \"1\"", "\"currentAddress\": 1"),
         FileProblem::WrongType, "currentAddress"},
        {"contact null", inputWith(base, 9, "\"contact\": \"NO\"", "\"contact\": null"),
         FileProblem::WrongType, "inputs[8].contact"},
        {"an input that is not an object", replaced(base, defaultInputLine(2), "[]"),
         FileProblem::WrongType, "inputs[1]"},
        {"editor rows as an object",
         replaced(base, "  ]\n}\n", "  ],\n  \"editor\": {\"inputs\": {}}\n}\n"),
         FileProblem::WrongType, "editor.inputs"},
        {"editor flag as text",
         replaced(base, "  ]\n}\n", "  ],\n  \"editor\": {\"minuteLabelEnabled\": \"no\"}\n}\n"),
         FileProblem::WrongType, "editor.minuteLabelEnabled"},
    };
    for (const Case& c : cases) {
        expectRefused(c);
    }
}

// A value of the right type that is not in its list is out of range. That includes 16.5 and 2 to
// the power 64 for a whole number, and unknown words such as "no". An input's number must fit its
// place: the sixth entry saying 7 is refused as out of range, not as a duplicate.
TEST(ConfigFileRefusal, ValuesOutsideTheirListsByPath) {
    const std::string base = defaultFileText();
    // Only the ringback counts in minutes and only the auto-acknowledge in seconds, so the unit's
    // name is enough to find the right field.
    const std::string minutes = "\"minutes\": 1";
    const Case cases[] = {
        {"point count 17", replaced(base, "\"pointCount\": 16", "\"pointCount\": 17"),
         FileProblem::OutOfRange, "pointCount"},
        {"point count 16.5", replaced(base, "\"pointCount\": 16", "\"pointCount\": 16.5"),
         FileProblem::OutOfRange, "pointCount"},
        {"point count beyond any integer",
         replaced(base, "\"pointCount\": 16", "\"pointCount\": 18446744073709551616"),
         FileProblem::OutOfRange, "pointCount"},
        {"flash rate 300", replaced(base, "\"flashRateMs\": 250", "\"flashRateMs\": 300"),
         FileProblem::OutOfRange, "flashRateMs"},
        {"0 seconds", replaced(base, "\"seconds\": 1", "\"seconds\": 0"), FileProblem::OutOfRange,
         "autoAcknowledge.seconds"},
        {"241 seconds", replaced(base, "\"seconds\": 1", "\"seconds\": 241"),
         FileProblem::OutOfRange, "autoAcknowledge.seconds"},
        {"121 minutes", replaced(base, minutes, "\"minutes\": 121"), FileProblem::OutOfRange,
         "ringback.minutes"},
        {"delay 1.3", inputWith(base, 6, "\"delay\": 0", "\"delay\": 1.3"), FileProblem::OutOfRange,
         "inputs[5].delay"},
        {"delay 2.6", inputWith(base, 6, "\"delay\": 0", "\"delay\": 2.6"), FileProblem::OutOfRange,
         "inputs[5].delay"},
        {"delay -0.2", inputWith(base, 6, "\"delay\": 0", "\"delay\": -0.2"),
         FileProblem::OutOfRange, "inputs[5].delay"},
        {"common delay 0.1", replaced(base, "\"commonDelay\": 0", "\"commonDelay\": 0.1"),
         FileProblem::OutOfRange, "commonDelay"},
        {"contact in lower case", inputWith(base, 64, "\"contact\": \"NO\"", "\"contact\": \"no\""),
         FileProblem::OutOfRange, "inputs[63].contact"},
        {"mode under the model's name", inputWith(base, 1, "\"ALARM\"", "\"FAULT\""),
         FileProblem::OutOfRange, "inputs[0].mode"},
        {"inputs out of order", inputWith(base, 6, "\"input\": 6", "\"input\": 7"),
         FileProblem::OutOfRange, "inputs[5].input"},
        {"65 inputs",
         replaced(base, defaultInputLine(64),
                  defaultInputLine(64) + ",\n    " + defaultInputLine(65)),
         FileProblem::OutOfRange, "inputs[64]"},
        {"editor row of input 65",
         replaced(base, "  ]\n}\n", "  ],\n  \"editor\": {\"inputs\": [{\"input\": 65}]}\n}\n"),
         FileProblem::OutOfRange, "editor.inputs[0].input"},
    };
    for (const Case& c : cases) {
        expectRefused(c);
    }
}

TEST(ConfigFileRefusal, DuplicatesNestingAndSize) {
    const std::string base = defaultFileText();
    // Wrapping the empty list 200 times gives 201 lists inside each other.
    std::string deep = "[]";
    for (int i = 0; i < 200; ++i) {
        deep = "[" + deep + "]";
    }
    // A repeated field is refused whether its values differ or not, so the reader never has to
    // choose between 16 and 64. For a repeated editor row the path names the second one.
    const Case cases[] = {
        {"point count twice",
         replaced(base, "\"pointCount\": 16,", "\"pointCount\": 16,\n  \"pointCount\": 64,"),
         FileProblem::DuplicateField, "pointCount"},
        {"a field twice in an input",
         inputWith(base, 3, "\"delay\": 0", "\"delay\": 0, \"delay\": 1"),
         FileProblem::DuplicateField, "inputs[2].delay"},
        {"an editor row twice",
         replaced(base, "  ]\n}\n",
                  "  ],\n  \"editor\": {\"inputs\": [{\"input\": 4}, {\"input\": 4}]}\n}\n"),
         FileProblem::DuplicateField, "editor.inputs[1].input"},
        {"nesting without end", replaced(base, "{\n", "{\n  \"x\": " + deep + ",\n"),
         FileProblem::TooDeep,
         "x" +
             [] {
                 // With the outer object as level 1 and the list at x as level 2, 63 further steps
                 // lead to the list at level 65. The refusal names that level and not the
                 // innermost list.
                 std::string path;
                 for (int i = 0; i < 63; ++i) {
                     path += "[0]";
                 }
                 return path;
             }()},
        {"one byte more than 1 MiB", base + std::string(kMaxFileBytes + 1 - base.size(), ' '),
         FileProblem::TooLarge, ""},
    };
    for (const Case& c : cases) {
        expectRefused(c);
    }
    // Exactly 1 MiB is still read.
    const FileReadResult largest =
        readConfigFile(base + std::string(kMaxFileBytes - base.size(), ' '));
    // Blanks after the object are allowed, so the padding changes only the size. With the case of
    // one byte more, this fixes both sides of the limit: kMaxFileBytes itself is accepted.
    EXPECT_TRUE(largest.ok()) << largest.refusal.reason;
}

// The other tests look only for the path and position in the reason; here whole sentences are
// compared, so any rewording has to be made here too. For an input the reason gives both counts,
// as in "inputs[5].delay (input 6)", and it quotes the value that was found.
TEST(ConfigFileRefusal, ReasonsSayWhatIsWrongInWords) {
    const std::string base = defaultFileText();
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {inputWith(base, 6, "\"delay\": 0", "\"delay\": 1.3"),
         "inputs[5].delay (input 6): 1.3 is not an input delay (0 to 2.4 seconds in steps of 0.2, "
         "null for none)."},
        {inputWith(base, 2, "\"reset\": \"MANUAL\"", "\"reset\": \"Manual\""),
         "inputs[1].reset (input 2): \"Manual\" is not MANUAL or AUTO."},
        {replaced(base, "\"version\": 1", "\"version\": 3"),
         "version: the file has format version 3, made by a newer editor; this editor reads "
         "version 1."},
        {replaced(base, "\"pointCount\": 16", "\"pointCount\": \"16\""),
         "pointCount: expected a number, found a text."},
        {replaced(base, "\"flashRateMs\": 250,", "\"flashRateMs\": 250,,"),
         "The file is not JSON: line 5, column 22: syntax error while parsing object key - "
         "unexpected ','; expected string literal."},
        {defaultFileText() + std::string("\0garbage", 8),
         "The file is not JSON: line 78, column 1: a NUL byte, which no configuration file "
         "holds."},
        {R"({"format": "Ornak-01 backup"})",
         "The file is not an ORNAK-01 configuration: its format is \"Ornak-01 backup\"."},
    };
    // Kind, path and position are not compared again; the tables above cover them for faults like
    // these.
    for (const auto& c : cases) {
        EXPECT_EQ(readConfigFile(c.text).refusal.reason, c.reason);
    }
}

}  // namespace
}  // namespace ornak
