// Window states reached by seeded random sequences of user actions, saved and opened again in a
// new window: equal control by control, and written to the panel byte for byte as the original.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <random>

#include "message_boxes.h"
#include "ui/files/document_session.h"
#include "window_fixture.h"
#include "window_state.h"

namespace ornak::testing {
namespace {

constexpr int kSequences = 300;
// A write waits between its frames as the panel needs, about a second in all: every sequence
// compares what a write packs, every 25th also the frames written.
constexpr int kWriteEvery = 25;
constexpr int kActionsPerSequence = 12;

int pick(std::mt19937& random, int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(random);
}

QComboBox* someList(FreshWindow& w, std::mt19937& random) {
    switch (pick(random, 4)) {
        case 0:
            return w.child<QComboBox>("cbbAutoAckTime");
        case 1:
            return w.child<QComboBox>("ComboRingback");
        case 2:
            return w.child<QComboBox>("cbbFaultDelayTime");
        default:
            return w.window.delayList(1 + pick(random, kInputCount));
    }
}

// One action as a user makes it: a click, a selection, typed text, a bulk button.
void userAction(FreshWindow& w, std::mt19937& random) {
    static const char* const kBulk[] = {"alarm_btn",   "indicator_btn", "NO_btn",     "NC_btn",
                                        "manual_btn",  "auto_btn",      "Buzzer_btn", "Bell_btn",
                                        "bothnon_btn", "bothall_btn"};
    switch (pick(random, 8)) {
        case 0:
        case 1:
            w.row(1 + pick(random, kInputCount))
                ->control(kRowControls[static_cast<std::size_t>(pick(random, kRowControlCount))])
                ->click();
            break;
        case 2:
            w.child<QPushButton>(kBulk[pick(random, 10)])->click();
            break;
        case 3: {
            QComboBox* list = someList(w, random);
            if (list->isEnabled()) {
                list->setCurrentIndex(pick(random, list->count()));
            }
            break;
        }
        case 4: {
            QComboBox* list = someList(w, random);
            if (list->isEnabled()) {
                list->lineEdit()->selectAll();
                QTest::keyClicks(list->lineEdit(), pick(random, 2) ? "7" : "x1");
                QTest::keyClick(list->lineEdit(), Qt::Key_Return);
            }
            break;
        }
        case 5:
            w.child<QPushButton>("TimeAllChange")->click();
            break;
        case 6:
            w.child<QCheckBox>(pick(random, 2) ? "chkAutoAck" : "CheckRingback")->click();
            break;
        default:
            if (pick(random, 2)) {
                w.window.findChildren<QRadioButton*>(QRegularExpression("^OptNoInput"))
                    .at(pick(random, 7))
                    ->click();
            } else {
                w.window.findChildren<QRadioButton*>(QRegularExpression("^OptflashingRate"))
                    .at(pick(random, 8))
                    ->click();
            }
            break;
    }
}

std::vector<Bytes> writeFrames(FreshWindow& w) {
    w.port.written.clear();
    w.child<QAction>("mnuDownload")->trigger();
    std::vector<Bytes> frames;
    for (const auto& frame : w.port.written) {
        frames.push_back(frame.bytes);
    }
    return frames;
}

TEST(WindowRoundTrip, RandomUserStatesSaveAndReopenControlByControlAndWriteTheSameBytes) {
    MessageBoxCloser closer;
    int writes = 0;
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/state.ornak");
    for (int seed = 1; seed <= kSequences; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
        FreshWindow original;
        for (int k = 0; k < kActionsPerSequence; ++k) {
            userAction(original, random);
        }
        ASSERT_TRUE(original.window.session().saveAs(file));
        FreshWindow reopened;
        ASSERT_TRUE(reopened.window.session().open(file));
        expectSameControls(reopened.window, original.window);
        EXPECT_TRUE(reopened.window.configSnapshot() == original.window.configSnapshot());
        if (seed % kWriteEvery == 0) {
            // A configuration the link refuses to write (a list selecting nothing) is refused
            // alike, in a box, for the reopened window.
            const std::vector<Bytes> written = writeFrames(original);
            writes += written.empty() ? 0 : 1;
            EXPECT_EQ(writeFrames(reopened), written);
        }
        if (::testing::Test::HasFailure()) {
            break;  // one failing seed says enough
        }
    }
    EXPECT_GE(writes, kSequences / kWriteEvery / 2) << "most compared writes send frames";
}

}  // namespace
}  // namespace ornak::testing
