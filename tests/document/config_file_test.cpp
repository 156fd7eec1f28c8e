// The configuration file: its layout, the round trip of every field and window state, what a
// hand-written file may leave out or add, and the sample file under docs/examples.

#include "document/config_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "document_fixtures.h"

namespace ornak {
namespace {

using test::defaultFileText;
using test::defaultInputLine;
using test::replaced;
using test::variedDocument;

// A refused text is recorded as a failure with its reason, and the caller goes on with a new
// Document. A comparison with the defaults may still hold after a refusal, but the test has failed
// all the same.
Document read(const std::string& text) {
    const FileReadResult result = readConfigFile(text);
    EXPECT_TRUE(result.ok()) << result.refusal.reason;
    return result.document.value_or(Document{});
}

// Writer and reader are each held against the literal text, so a mistake they share cannot cancel
// out. The text has no "editor" part, so a new configuration has to be written without one.
TEST(ConfigFile, NewConfigurationIsWrittenInTheFileLayout) {
    EXPECT_EQ(writeConfigFile(Document{}), defaultFileText());
    EXPECT_EQ(read(defaultFileText()), Document{});
}

TEST(ConfigFile, EveryFieldAndWindowStateComesBack) {
    const Document varied = variedDocument();
    const std::string bytes = writeConfigFile(varied);
    EXPECT_EQ(read(bytes), varied);
    // Writing again must give the same bytes, which also pins what comparing documents cannot
    // show, such as spacing and the order of fields.
    EXPECT_EQ(writeConfigFile(read(bytes)), bytes);
}

TEST(ConfigFile, WritesPeopleReadableValuesAndOnlyTheWindowStatesThatDiffer) {
    const std::string bytes = writeConfigFile(variedDocument());
    // Times are kept one below the number in the file: the fixture's autoAckTime 239 is written as
    // 240 seconds. Delays count steps of 0.2 s, so input 6 with 6 gives 1.2 and input 35 with 35 %
    // 13 = 9 gives 1.8. A -1, nothing selected, becomes null.
    const char* const lines[] = {
        "  \"pointCount\": 40,\n",
        "  \"flashRateMs\": 875,\n",
        "  \"autoAcknowledge\": {\"enabled\": true, \"seconds\": 240},\n",
        "  \"ringback\": {\"enabled\": false, \"minutes\": null},\n",
        "  \"currentAddress\": \"12.5\",\n",
        "  \"newAddress\": \"\xC3\xBC\\\"7\\\\\",\n",
        "  \"commonDelay\": null,\n",
        "    {\"input\": 6, \"contact\": \"NO\", \"reset\": \"AUTO\", \"sounder\": \"BUZZER\", "
        "\"use\": \"SINGLE\", \"mode\": \"ALARM\", \"delay\": 1.2},\n",
        "    {\"input\": 10, \"contact\": \"NO\", \"reset\": \"MANUAL\", \"sounder\": \"BUZZER\", "
        "\"use\": \"BOTH\", \"mode\": \"ALARM\", \"delay\": null},\n",
        "    {\"input\": 35, \"contact\": \"NC\", \"reset\": \"MANUAL\", \"sounder\": \"BUZZER\", "
        "\"use\": \"BOTH\", \"mode\": \"INDICATOR\", \"delay\": 1.8},\n",
    };
    for (const char* line : lines) {
        EXPECT_NE(bytes.find(line), std::string::npos) << line;
    }
    // Input 7 is an indicator whose sounder pair a bulk "Both(Non)" enabled; input 2's reset
    // pair was disabled; all other rows are as their values give.
    const std::string editor =
        "  ],\n"
        "  \"editor\": {\n"
        "    \"secondLabelEnabled\": false,\n"
        "    \"ringbackText\": \"abc\",\n"
        "    \"commonDelayText\": \"9\",\n"
        "    \"inputs\": [\n"
        "      {\"input\": 2, \"resetEnabled\": false},\n"
        "      {\"input\": 7, \"sounderEnabled\": true},\n"
        "      {\"input\": 10, \"delayText\": \"1,3\"}\n"
        "    ]\n"
        "  }\n"
        "}\n";
    // Stops the test on a short text, where the unsigned subtraction below would wrap round and
    // substr would throw.
    ASSERT_GE(bytes.size(), editor.size());
    // Comparing the whole tail proves that no other row is listed and that nothing follows the
    // editor part.
    EXPECT_EQ(bytes.substr(bytes.size() - editor.size()), editor);
}

TEST(ConfigFile, ListsThatSelectNothingStayEmpty) {
    Document d;
    d.config.autoAckEnabled = true;  // on with nothing selected: cannot be written, but saved
    d.config.autoAckTime = -1;
    d.config.ringbackTime = -1;
    d.config.commonDelay = -1;
    for (InputSetting& input : d.config.inputs) {
        input.delay = -1;  // "ChangeAll" with no common delay
    }
    // Each -1 has to come back as -1: falling back to 0 would select the first entry, 1 s or 0 s.
    const Document back = read(writeConfigFile(d));
    EXPECT_EQ(back, d);
}

TEST(ConfigFile, AcceptsWhatAHandWrittenFileMayLeaveOutOrAdd) {
    struct Case {
        const char* name;
        std::string text;
        void (*expect)(PanelConfig&);  // applied to a new configuration
    };
    const std::string base = defaultFileText();
    const Case cases[] = {
        {"no new address and no common delay",
         replaced(base, "  \"newAddress\": \"1\",\n  \"commonDelay\": 0,\n", ""),
         [](PanelConfig&) {}},
        {"unknown fields everywhere",
         replaced(replaced(replaced(base, "{\n", "{\n  \"comment\": {\"by\": [\"me\", 1]},\n"),
                           "\"seconds\": 1}", "\"seconds\": 1, \"x\": null}"),
                  defaultInputLine(3), replaced(defaultInputLine(3), "}", ", \"note\": \"?\"}")),
         [](PanelConfig&) {}},
        {"whole numbers written with a fraction, delays with trailing zeros",
         replaced(replaced(replaced(base, "\"pointCount\": 16", "\"pointCount\": 24.0"),
                           "\"seconds\": 1", "\"seconds\": 15e0"),
                  defaultInputLine(2),
                  replaced(defaultInputLine(2), "\"delay\": 0", "\"delay\": 1.20")),
         [](PanelConfig& c) {
             c.pointCount = 24;
             // 15 s is entry 14, since the list starts at 1 s; the 1.20 s below is six steps of
             // 0.2 s.
             c.autoAckTime = 14;
             c.input(2).delay = 6;
         }},
        {"a byte order mark", "\xEF\xBB\xBF" + base, [](PanelConfig&) {}},
        {"fields in another order",
         replaced(replaced(base, "  \"pointCount\": 16,\n", ""), "  \"inputs\": [\n",
                  "  \"pointCount\": 56,\n  \"inputs\": [\n"),
         [](PanelConfig& c) { c.pointCount = 56; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelConfig expected;
        c.expect(expected);
        EXPECT_EQ(read(c.text), documentFor(expected));
    }
}

TEST(ConfigFile, WindowStatesTheFileOmitsAreTheOnesTheValuesGive) {
    const std::string indicatorBoth = R"("use": "BOTH", "mode": "INDICATOR")";
    // The edit is made inside the input's own line first, and that line is then put back into the
    // file. The input lines share the same use and mode text and replaced takes the first match,
    // so editing the file directly would change input 1.
    const std::string text = replaced(
        replaced(
            defaultFileText(), defaultInputLine(4),
            replaced(defaultInputLine(4), R"("use": "SINGLE", "mode": "ALARM")", indicatorBoth)),
        defaultInputLine(5),
        replaced(defaultInputLine(5), R"("use": "SINGLE")", R"("use": "BOTH")"));
    const Document d = read(text);
    // Rows count from 0, so input 4 is rows[3]. It is both an indicator and BOTH, and the
    // indicator decides: all three controls are off, where BOTH alone, as on input 5, turns off
    // just one.
    EXPECT_EQ(d.editor.rows[3], (RowControls{false, false, false})) << "indicator row";
    EXPECT_EQ(d.editor.rows[4], (RowControls{true, true, false})) << "alarm row, both sounders";
    EXPECT_EQ(d.editor.rows[5], (RowControls{true, true, true}));
    EXPECT_TRUE(d.editor.secondLabelEnabled);
    EXPECT_TRUE(d.editor.minuteLabelEnabled);
}

TEST(ConfigFile, TypedTextOfAListWithAnEntrySelectedIsNotKept) {
    const std::string text =
        replaced(defaultFileText(), "  ]\n}\n",
                 "  ],\n  \"editor\": {\"autoAckText\": \"7\", \"inputs\": [{\"input\": 1, "
                 "\"delayText\": \"x\", \"sounderEnabled\": false}]}\n}\n");
    // A new configuration has entry 0 selected in both lists, so the typed "7" and "x" are
    // dropped. The disabled sounder pair does not depend on a selection and stays.
    const Document d = read(text);
    EXPECT_EQ(d.editor.autoAckText, "");
    EXPECT_EQ(d.editor.delayTexts[0], "");
    EXPECT_FALSE(d.editor.rows[0].sounderEnabled);
}

std::string fileBytes(const std::string& path) {
    // Binary mode keeps line ends as they are on disk; translated ones would spoil the byte
    // comparison.
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(ConfigFile, SampleFileReadsAndWritesBackByteForByte) {
    const std::string bytes = fileBytes(ORNAK_EXAMPLES_DIR "/site-a.ornak");
    const FileReadResult result = readConfigFile(bytes);
    // Must stop here on a refusal, since the lines below dereference the document.
    ASSERT_TRUE(result.ok()) << result.refusal.reason;
    EXPECT_EQ(writeConfigFile(*result.document), bytes);

    // A unit misread and miswritten in the same way would still return the same bytes, so a few
    // values are checked on their own.
    const PanelConfig& c = result.document->config;
    EXPECT_EQ(c.pointCount, 24);
    EXPECT_TRUE(c.autoAckEnabled);
    EXPECT_EQ(c.autoAckTime, 29);  // 30 s
    EXPECT_EQ(c.input(17).faultIndicator, FaultIndicator::Indicator);
    EXPECT_EQ(c.input(3).delay, 6);  // 1.2 s
}

}  // namespace
}  // namespace ornak
