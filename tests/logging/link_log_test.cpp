// The traffic log under "ornak.link": silent by default; switched on, every frame of a write
// appears in hex with its meaning, then the acknowledge and the transfer's lines.

#include "logging/link_log.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include "link_rig.h"

namespace ornak::test {
namespace {

// Keeps its own copies of the category and text, so entries can be checked after the logging call
// has returned.
struct Logged {
    QtMsgType type;
    QString category;
    QString text;
};

// Qt takes a plain function as message handler, which cannot capture the fixture, so the current
// test's list is reached through this pointer. While it is null, messages are dropped.
std::vector<Logged>* g_logged = nullptr;

void capture(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (g_logged) {
        g_logged->push_back({type, QString::fromLatin1(context.category), text});
    }
}

class LinkLogTest : public ::testing::Test {
protected:
    // The list is set before the handler is installed, so the first message already has somewhere
    // to go. Messages of other categories are captured too.
    void SetUp() override {
        g_logged = &m_logged;
        m_previous = qInstallMessageHandler(capture);
    }
    void TearDown() override {
        // The handler and the filter rules belong to the whole process. Restoring both keeps one
        // test's switched-on log from reaching the test that expects silence.
        qInstallMessageHandler(m_previous);
        g_logged = nullptr;
        QLoggingCategory::setFilterRules(QString());
    }

    // A write of the default configuration to address 1, acknowledged.
    void write() {
        Rig rig;
        LinkLog log;
        rig.link.addObserver(log);
        rig.runUntil(100);
        rig.link.WriteConfig();
        rig.port.arrive(700, {0x01, 0x21, 0xC0, 0x38});
        // Runs past 1200, when an acknowledge that arrived at 700 is taken, so the completion line
        // is logged as well.
        rig.runUntil(2000);
    }

    std::vector<Logged> m_logged;
    QtMessageHandler m_previous = nullptr;
};

TEST_F(LinkLogTest, IsOffByDefault) {
    write();
    EXPECT_TRUE(m_logged.empty());
}

TEST_F(LinkLogTest, ShowsEveryFrameOfAWriteInHexWithItsMeaning) {
    // Has to come before the write, since messages are filtered at the moment they are logged.
    QLoggingCategory::setFilterRules(QStringLiteral("ornak.link.debug=true"));
    write();
    // clang-format off
    const char* const expected[] = {
        "TX     51  write frame 1 of 3 to address 1  01 21 2E FF FF FF FF FF FF FF FF FF FF FF FF "
        "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF F0 01 "
        "19 10 F0 01 B4 57",
        "TX     35  write frame 2 of 3 to address 1  01 22 1E 00 00 00 00 00 00 00 00 00 00 00 00 "
        "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 CA D6",
        "TX     41  write frame 3 of 3 to address 1  01 23 24 00 00 00 00 00 00 00 00 00 00 00 00 "
        "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 B8 D3",
        "LINK       write started: a write acknowledge is awaited until tick 3",
        "RX      4  write acknowledge from 1 (the current address); CRC right  01 21 C0 38",
        "LINK       write completed",
    };
    // clang-format on
    ASSERT_EQ(m_logged.size(), std::size(expected));
    // The sizes were matched above, so indexing expected stays in range. The byte counts can be
    // checked by hand: frame 1 has 3 leading bytes, 0x2E = 46 data bytes and 2 closing ones, which
    // makes 51.
    for (std::size_t i = 0; i < m_logged.size(); ++i) {
        SCOPED_TRACE(m_logged[i].text.toStdString());
        EXPECT_EQ(m_logged[i].type, QtDebugMsg);
        EXPECT_EQ(m_logged[i].category, QStringLiteral("ornak.link"));
        // "<ms> ms  <date> <clock>  " and then the columns.
        const QStringList parts = m_logged[i].text.split(QStringLiteral("  "), Qt::SkipEmptyParts);
        // Columns are parted by two spaces, while the date and clock, like the hex bytes, are
        // parted by one and so stay together.
        ASSERT_GE(parts.size(), 3);
        EXPECT_TRUE(parts[0].trimmed().endsWith(QStringLiteral(" ms")));
        // The time differs from run to run, so just its length of 23 characters is compared.
        EXPECT_EQ(parts[1].size(), QStringLiteral("2024-01-31 14:03:22.123").size());
        EXPECT_TRUE(m_logged[i].text.endsWith(QLatin1String(expected[i]))) << expected[i];
    }
}

}  // namespace
}  // namespace ornak::test
