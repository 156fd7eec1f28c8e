// The report's contents from a configuration: which inputs are listed and with which words,
// the panel-wide settings, and the texts for what is absent.

#include "report/report_data.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>

#include "qstring_printer.h"
#include "sample_report.h"

namespace ornak {
namespace {

using testing::sampleConfig;
using testing::sampleContext;
using testing::sampleRow;

// Passed explicitly, so the expected texts do not depend on the locale of the machine running the
// tests.
const QLocale kEnglish(QLocale::English, QLocale::UnitedKingdom);

// Flattens a row into the column order that sampleRow() uses, so a single comparison covers all
// seven columns. A column added to the report needs its place in both.
QStringList values(const ReportInputRow& row) {
    return {QString::number(row.number),
            row.contact,
            row.reset,
            row.sounder,
            row.use,
            row.mode,
            row.delay};
}

TEST(ReportData, ListsTheInputsInUseByThePointCountWithTheirOwnSettings) {
    for (int pointCount : {16, 40, 64}) {
        SCOPED_TRACE(pointCount);
        const ReportData data =
            buildReportData(sampleConfig(pointCount), sampleContext(), kEnglish);
        // Stops the test on a wrong size, because the loop below indexes up to pointCount - 1. It
        // also shows that no inputs beyond the point count are listed.
        ASSERT_EQ(data.inputs.size(), pointCount);
        for (int n = 1; n <= pointCount; ++n) {
            // Inputs count from 1 and rows from 0, so input n is row n - 1.
            EXPECT_EQ(values(data.inputs[n - 1]), sampleRow(n)) << "input " << n;
        }
        EXPECT_EQ(data.pointCount, QString::number(pointCount));
    }
}

TEST(ReportData, DelaysInTheLocalesNumbersAndNoneWhenNothingIsSelected) {
    struct Case {
        const char* name;
        // An index into the delay list, whose entries lie 0.2 apart: 6 gives 1.2 and 12, the last,
        // gives 2.4. Index 5 is a whole second and prints as "1" without decimals. An index
        // outside the list, -1 or 13, gives "none" and is not clamped to the nearest entry.
        int delay;
        QLocale locale;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"first entry",            0, kEnglish,                                  "0"},
        {"point",                  6, kEnglish,                                  "1.2"},
        {"comma in German",        6, QLocale(QLocale::German, QLocale::Germany), "1,2"},
        {"whole second, German",   5, QLocale(QLocale::German, QLocale::Germany), "1"},
        {"last entry",            12, kEnglish,                                  "2.4"},
        {"nothing selected",      -1, kEnglish,                                  "none"},
        {"beyond the list",       13, kEnglish,                                  "none"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelConfig config;
        // Input 3 is row 2 of the report.
        config.input(3).delay = c.delay;
        const ReportData data = buildReportData(config, {}, c.locale);
        EXPECT_EQ(data.inputs[2].delay, c.expected);
        // Input 2 keeps the default delay, which shows that the change reached only its own row.
        EXPECT_EQ(data.inputs[1].delay, "0");
    }
}

TEST(ReportData, PanelWideSettingsWithTheirUnits) {
    struct Case {
        const char* name;
        int flashingRate;
        bool autoAck;
        // Indexes start at 0 for the first entry, so the text shows one more: 14 gives "15
        // seconds" and 0 the singular "1 second". The ringback time works the same way in minutes,
        // with 119 giving "120 minutes".
        int autoAckTime;
        bool ringback;
        int ringbackTime;
        // A time is still reported when its flag is off: index 239 reads "240 seconds" next to
        // "Off". Only -1 turns it into "none".
        QStringList expected;  // flash, auto-ack, its time, ringback, its time
    };
    // clang-format off
    const Case cases[] = {
        {"new configuration", 250, false, 0, false, 0,
         {"250 ms", "Off", "1 second", "Off", "1 minute"}},
        {"both on", 1000, true, 14, true, 119,
         {"1000 ms", "On", "15 seconds", "On", "120 minutes"}},
        {"off, keeping their times", 125, false, 239, false, 4,
         {"125 ms", "Off", "240 seconds", "Off", "5 minutes"}},
        {"nothing selected", 875, true, -1, false, -1,
         {"875 ms", "On", "none", "Off", "none"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelConfig config;
        config.flashingRate = c.flashingRate;
        config.autoAckEnabled = c.autoAck;
        config.autoAckTime = c.autoAckTime;
        config.ringbackEnabled = c.ringback;
        config.ringbackTime = c.ringbackTime;
        const ReportData data = buildReportData(config, {}, kEnglish);
        // Gathering the five texts in one list makes a failure show them together.
        EXPECT_EQ(QStringList({data.flashingRate, data.autoAck, data.autoAckTime, data.ringback,
                               data.ringbackTime}),
                  c.expected);
    }
}

TEST(ReportData, TheContextTakenAsGivenAndWordsForWhatIsAbsent) {
    // The sample texts contain tags, ampersands and an entity. They must arrive here unchanged,
    // neither escaped nor decoded, so turning them into markup is left to whoever renders the
    // data.
    const ReportData given = buildReportData(sampleConfig(16), sampleContext(), kEnglish);
    EXPECT_EQ(given.title, "ORNAK-01 Commissioning Report");
    EXPECT_EQ(given.createdAt, "2026-03-14 09:26");
    EXPECT_EQ(given.site, "<b>A&B</b> Refinery, Unit 4");
    EXPECT_EQ(given.engineer, "J. O'Neil &amp; <i>Sons</i>");
    EXPECT_EQ(given.fileName, "/plants/unit4/<annunciator>.ornak");
    EXPECT_EQ(given.address, "117");
    EXPECT_EQ(given.fingerprint, "1A2B");
    EXPECT_EQ(given.lastVerifiedWrite,
              "2026-03-14 09:20: read back and verified (Fingerprint 1A2B.)");

    ReportContext bare;
    // A site of nothing but spaces counts as absent, like the engineer, which is not set at all.
    bare.site = QStringLiteral("   ");
    // The fingerprint is plain text to the report, so an explanation in its place is passed on
    // word for word.
    bare.fingerprint = QStringLiteral("none: a list selects nothing");
    const ReportData absent = buildReportData(PanelConfig{}, bare, kEnglish);
    EXPECT_EQ(absent.site, "not given");
    EXPECT_EQ(absent.engineer, "not given");
    EXPECT_EQ(absent.fileName, "not saved");
    EXPECT_EQ(absent.fingerprint, "none: a list selects nothing");
    EXPECT_EQ(absent.lastVerifiedWrite, "none since the editor started");
    EXPECT_EQ(absent.address, "1");

    ReportContext failed;
    // The false marks a write that did not verify, which puts VERIFY FAIL ahead of the detail. The
    // time prints to the minute on a 24-hour clock.
    failed.lastVerifiedWrite = VerifiedWrite{QDateTime(QDate(2026, 1, 2), QTime(23, 5)), false,
                                             QStringLiteral("2 settings differ")};
    EXPECT_EQ(buildReportData(PanelConfig{}, failed, kEnglish).lastVerifiedWrite,
              "2026-01-02 23:05: VERIFY FAIL (2 settings differ)");
    // With an empty detail the parentheses must go too, instead of leaving "()" behind.
    failed.lastVerifiedWrite->detail.clear();
    EXPECT_EQ(buildReportData(PanelConfig{}, failed, kEnglish).lastVerifiedWrite,
              "2026-01-02 23:05: VERIFY FAIL");
}

}  // namespace
}  // namespace ornak
