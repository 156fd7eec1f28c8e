// What a traffic line says in each column and as one line of text, for frames, runs and the
// link's own events; and CSV records as spreadsheets read them.

#include "monitor/traffic_text.h"

#include <gtest/gtest.h>

#include "monitor/csv_record.h"
#include "monitor_fixtures.h"

namespace ornak::test {
namespace {

// The length is text because an empty column and a zero differ: a link event shows nothing there,
// while a received run without bytes shows "0".
struct Case {
    const char* name;
    TrafficLine line;
    const char* direction;
    const char* length;
    const char* meaning;
    std::string bytes;
};

TEST(TrafficText, EachKindOfLineInItsColumns) {
    // The same four bytes appear twice below with different addresses. The line carries the
    // current address of its time in its text, so the first reads as an acknowledge from 1 and the
    // second, taken while the address was 2, as no reply.
    const Bytes ack{0x01, 0x21, 0xC0, 0x38};
    // clang-format off
    const Case cases[] = {
        {"read request", bytesLine(TrafficKind::Sent, {0xAA, 0x20, 0x7E, 0xC8}),
         "TX", "4", "read request", "AA 20 7E C8"},
        {"acknowledge from the current address", bytesLine(TrafficKind::Received, ack, "1"),
         "RX", "4", "write acknowledge from 1 (the current address); CRC right", "01 21 C0 38"},
        {"acknowledge judged against the address of its time",
         bytesLine(TrafficKind::Received, ack, "2"), "RX", "4",
         "no reply: write acknowledge from 1, but the current address is 2; CRC right",
         "01 21 C0 38"},
        {"nothing taken", bytesLine(TrafficKind::Received, {}, "1"), "RX", "0",
         "no reply: no bytes", ""},
        {"write started", transferLine(TrafficKind::Started, Transfer::Write), "LINK", "",
         "write started: a write acknowledge is awaited until tick 3", ""},
        {"read started", transferLine(TrafficKind::Started, Transfer::Read), "LINK", "",
         "read started: a read reply is awaited until tick 4", ""},
        {"write abandoned", transferLine(TrafficKind::Abandoned, Transfer::Write), "LINK", "",
         "write abandoned: a new read took its place", ""},
        {"read completed", transferLine(TrafficKind::Completed, Transfer::Read), "LINK", "",
         "read completed", ""},
        {"write timed out", transferLine(TrafficKind::TimedOut, Transfer::Write, 3), "LINK", "",
         "write timed out on tick 3", ""},
        {"command failed", bytesLine(TrafficKind::Failed, {}, "Permission denied"), "LINK", "",
         "command failed: Permission denied", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument is the clock text, which the Clock column gives back as it is; the
        // four columns read here do not need it.
        EXPECT_EQ(columnText(c.line, TrafficColumn::Direction, ""), c.direction);
        EXPECT_EQ(columnText(c.line, TrafficColumn::Length, ""), c.length);
        EXPECT_EQ(columnText(c.line, TrafficColumn::Meaning, ""), c.meaning);
        EXPECT_EQ(columnText(c.line, TrafficColumn::Bytes, ""), c.bytes);
    }
}

TEST(TrafficText, ARunKeptInPartSaysHowLongItWas) {
    // Ten bytes over the limit of 1024 make 1034. The first three are set to the header of a read
    // reply, so the meaning can say how the run begins although its length fits neither kind of
    // reply.
    Bytes flood(TrafficLine::kKeptBytes + 10, 0x00);
    flood[0] = 0x01;
    flood[1] = 0x20;
    flood[2] = 0x71;
    const TrafficLine line = bytesLine(TrafficKind::Received, flood, "1");
    EXPECT_EQ(columnText(line, TrafficColumn::Length, ""), "1034");
    EXPECT_EQ(columnText(line, TrafficColumn::Meaning, ""),
              "no reply: 1034 bytes, not 4 (write acknowledge) or 117 (read reply); begins as a "
              "read reply from 1");
    const std::string bytes = columnText(line, TrafficColumn::Bytes, "");
    EXPECT_EQ(bytes.substr(0, 12), "01 20 71 00 ");
    EXPECT_EQ(bytes.substr(bytes.size() - 26), "00 ... (1034 bytes in all)");
    // 1024 bytes take two digits each and 1023 blanks between them, 1024 * 3 - 1 = 3071
    // characters. The note " ... (1034 bytes in all)" adds 24, which gives 3095.
    EXPECT_EQ(bytes.size(), TrafficLine::kKeptBytes * 3 - 1 + 24);
}

TEST(TrafficText, ALineOfTextHasEveryColumnInItsPlace) {
    TrafficLine sent = bytesLine(TrafficKind::Sent, {0xAA, 0x20, 0x7E, 0xC8});
    sent.at.sinceStartMs = 1234;
    TrafficLine timedOut = transferLine(TrafficKind::TimedOut, Transfer::Read, 4);
    // Twelve digits are more than the nine places the time is padded to. The number is written
    // whole and pushes the rest of the line to the right instead of being cut.
    timedOut.at.sinceStartMs = 123456789012;
    EXPECT_EQ(textLine(sent, "14:03:22.123"),
              "     1234 ms  14:03:22.123  TX      4  read request  AA 20 7E C8");
    // The empty length still takes up its width, so the meaning starts as far behind the direction
    // as in the line above. With no bytes to show, the text ends at the meaning.
    EXPECT_EQ(textLine(timedOut, "14:03:22.123"),
              "123456789012 ms  14:03:22.123  LINK       read timed out on tick 4");
    EXPECT_EQ(columnText(sent, TrafficColumn::Time, ""), "1234");
    EXPECT_EQ(columnText(sent, TrafficColumn::Clock, "14:03:22.123"), "14:03:22.123");
}

TEST(CsvRecord, QuotesOnlyTheFieldsThatNeedIt) {
    struct CsvCase {
        const char* name;
        std::vector<std::string> fields;
        const char* record;
    };
    // A comma, a double quote or a line break puts a field in quotes; blanks at its ends do not.
    // The record always ends in CR LF, even with no field at all, and three empty fields leave
    // just their two commas.
    const CsvCase cases[] = {
        {"plain fields", {"1234", "TX", "4", "read request"}, "1234,TX,4,read request\r\n"},
        {"empty fields", {"", "", ""}, ",,\r\n"},
        {"no field", {}, "\r\n"},
        {"a comma", {"a, b", "c"}, "\"a, b\",c\r\n"},
        {"double quotes doubled",
         {"the address \"12.5\" is"},
         "\"the address \"\"12.5\"\" is\"\r\n"},
        {"line breaks", {"one\ntwo", "three\r\nfour"}, "\"one\ntwo\",\"three\r\nfour\"\r\n"},
        {"blanks kept as they are", {" lead", "trail "}, " lead,trail \r\n"},
    };
    for (const CsvCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(csvRecord(c.fields), c.record);
    }
}

}  // namespace
}  // namespace ornak::test
