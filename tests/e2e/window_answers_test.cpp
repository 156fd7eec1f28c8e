// The window keeps answering while a transfer runs: a read, a write and a verified write
// against the emulated panel, with a 2 ms timer on the window's thread that keeps the longest
// time between two of its ticks. The protocol's pauses (250 ms between write frames, 500 ms in
// every receive event) are on the line, not on the window's thread.

#include <gtest/gtest.h>

#include <iostream>

#include "editor_rig.h"
#include "loop_probe.h"

namespace ornak {
namespace {

// Far below the shortest pause: a pause that held the thread would stall the window for 250 ms.
constexpr qint64 kAnswersWithinMs = 100;
constexpr int kProbeMs = 2;

class WindowAnswers : public test::EditorRig {
protected:
    // Runs the command and returns the longest stall of the event loop until its box.
    template <typename Command>
    qint64 stallOf(Command command, const char* completion) {
        const std::size_t before = boxes().size();
        test::LoopProbe probe(kProbeMs);
        command();
        EXPECT_TRUE(waitForBoxes(before + 1, kReadWaitMs));
        EXPECT_EQ(boxes().size(), before + 1);
        if (boxes().size() > before) {
            EXPECT_EQ(boxes()[before].text.toStdString(), completion);
        }
        return probe.longestGapMs();
    }
};

TEST_F(WindowAnswers, DuringAReadAWriteAndAVerifiedWrite) {
    startWithWork();
    change(QStringLiteral("1"));  // the port opens, which is no part of a transfer
    ASSERT_TRUE(waitForBoxes(1, kReadWaitMs));
    const qint64 read = stallOf([this] { this->read(); }, "UPLOAD COMPLETED");
    const qint64 write = stallOf([this] { this->write(); }, "DOWNLOAD COMPLETED");
    // The line keeps its timing: the write frames reach the panel 250 ms apart.
    const std::vector<test::SimLogLine> frames = m_panel.log("RX");
    ASSERT_GE(frames.size(), 3u);
    const double firstGapMs =
        1000 * (frames[frames.size() - 2].seconds - frames[frames.size() - 3].seconds);
    const double secondGapMs = 1000 * (frames.back().seconds - frames[frames.size() - 2].seconds);
    std::cout << "[ FIGURES  ] write frames " << firstGapMs << " ms and " << secondGapMs
              << " ms apart (pause 250 ms)\n";
    for (const double gap : {firstGapMs, secondGapMs}) {
        EXPECT_GE(gap, 249);
        EXPECT_LE(gap, 250 * 1.1);  // generous for a machine under load
    }
    menu("mnuVerifyAfterWrite");
    const qint64 verified = stallOf([this] { this->write(); }, "DOWNLOAD COMPLETED");
    ASSERT_EQ(boxes().back().informative.left(24).toStdString(), "Read back and verified. ");

    std::cout << "[ FIGURES  ] longest event-loop stall: read " << read << " ms, write " << write
              << " ms, verified write " << verified << " ms\n";
    RecordProperty("stall_read_ms", static_cast<int>(read));
    RecordProperty("stall_write_ms", static_cast<int>(write));
    RecordProperty("stall_verified_write_ms", static_cast<int>(verified));
    EXPECT_LT(read, kAnswersWithinMs);
    EXPECT_LT(write, kAnswersWithinMs);
    EXPECT_LT(verified, kAnswersWithinMs);
}

}  // namespace
}  // namespace ornak
