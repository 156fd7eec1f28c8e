// The window's wiring to the link on real time: Timer1's ticks and the port's notifications
// reach the link while one of its message boxes is open, a write goes out in three frames with
// its pauses, and starting a running Timer1 keeps its period.

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "message_boxes.h"
#include "window_fixture.h"

namespace ornak::testing {
namespace {

// A read reply from address 7 for a panel with 40 points and otherwise the defaults.
Bytes readReplyFrom7With40Points() {
    ReadData data = defaultReadData();
    data[44 - 1] = 40;
    Bytes reply{0x07, 0x20, 0x71};
    reply.insert(reply.end(), data.begin(), data.end());
    reply.push_back(0x00);
    return reply;
}

TEST(WindowTimingTest, FailureBoxKeepsTicksCountingAndALateReplyStillCompletesTheRead) {
    FreshWindow w;
    // Ten ticks a second instead of one: the counting is the same, the test is quicker.
    auto* timer = w.child<QTimer>("Timer1");
    timer->setInterval(100);

    bool completedClosed = false;
    int ticksWhenFailShown = -1;
    int ticksBeforeReply = -1;
    MessageBoxCloser closer([&](const SeenBox& box) {
        if (box.text == "UPLOAD COMPLETED") {
            completedClosed = true;
            return true;
        }
        // The failure box stays open until the completion has been shown over it and closed.
        return box.text != "UPLOAD FAIL." || completedClosed;
    });
    closer.setOnShown([&](const SeenBox& box) {
        if (box.text != "UPLOAD FAIL.") {
            return;
        }
        ticksWhenFailShown = w.window.link().tickCount();
        QTimer::singleShot(450, &w.window, [&] {
            ticksBeforeReply = w.window.link().tickCount();
            w.port.deliver(readReplyFrom7With40Points());
        });
    });

    w.child<QAction>("mnuUpload")->trigger();
    ASSERT_EQ(w.port.written.size(), 1u);
    EXPECT_EQ(w.port.written[0], (Bytes{0xAA, 0x20, 0x7E, 0xC8}));
    ASSERT_TRUE(waitUntil([&] { return closer.closed() == 2; }, 10000));

    ASSERT_EQ(closer.seen().size(), 2u);
    EXPECT_EQ(closer.seen()[0].text, "UPLOAD FAIL.");
    EXPECT_EQ(closer.seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(closer.seen()[0].title, "ORNAK-01");
    EXPECT_EQ(closer.seen()[1].text, "UPLOAD COMPLETED");
    EXPECT_EQ(closer.seen()[1].icon, QMessageBox::Information);
    EXPECT_EQ(ticksWhenFailShown, 4);
    EXPECT_GT(ticksBeforeReply, 5) << "ticks did not reach the link while the box was open";

    EXPECT_EQ(w.child<QLineEdit>("TextAddrNow")->text(), "7");
    EXPECT_TRUE(w.child<QRadioButton>("OptNoInput40")->isChecked());
    EXPECT_TRUE(w.child<QTabWidget>("SSTab1")->isTabEnabled(3));
    EXPECT_FALSE(w.child<QTabWidget>("SSTab1")->isTabEnabled(4));
    EXPECT_EQ(w.window.link().state(), LinkState::Idle);
    EXPECT_EQ(w.window.link().tickCount(), 0);
    EXPECT_FALSE(timer->isActive());
}

TEST(WindowTimingTest, WriteSendsThreeFramesWithPausesAndTheAckCompletesIt) {
    FreshWindow w;
    MessageBoxCloser closer;
    QElapsedTimer clock;
    clock.start();
    w.child<QAction>("mnuDownload")->trigger();
    EXPECT_GE(clock.elapsed(), 500) << "two pauses of 250 ms between the frames";

    ASSERT_EQ(w.port.written.size(), 3u);
    Bytes first{0x01, 0x21, 0x2E};
    first.insert(first.end(), 40, 0xFF);
    first.insert(first.end(), {0xF0, 0x01, 0x19, 0x10, 0xF0, 0x01, 0xB4, 0x57});
    EXPECT_EQ(w.port.written[0], first);
    Bytes second{0x01, 0x22, 0x1E};
    second.insert(second.end(), 30, 0x00);
    second.insert(second.end(), {0xCA, 0xD6});
    EXPECT_EQ(w.port.written[1], second);
    Bytes third{0x01, 0x23, 0x24};
    third.insert(third.end(), 35, 0x00);
    third.insert(third.end(), {0x01, 0xB8, 0xD3});
    EXPECT_EQ(w.port.written[2], third);
    EXPECT_EQ(w.window.link().state(), LinkState::Download);
    EXPECT_TRUE(closer.seen().empty());

    w.port.deliver({0x01, 0x21, 0x5A, 0xA5});
    ASSERT_TRUE(waitUntil([&] { return closer.closed() == 1; }));
    EXPECT_EQ(closer.seen()[0].text, "DOWNLOAD COMPLETED");
    EXPECT_EQ(closer.seen()[0].icon, QMessageBox::Information);
    EXPECT_EQ(w.window.link().state(), LinkState::Idle);
    EXPECT_TRUE(w.child<QTimer>("Timer1")->isActive());
}

TEST(WindowTimingTest, StartingARunningTimerKeepsItsPeriod) {
    FreshWindow w;
    auto* timer = w.child<QTimer>("Timer1");
    timer->start();  // a tick is due in 1000 ms
    waitUntil([] { return false; }, 400);
    w.window.startTimer();
    EXPECT_TRUE(timer->isActive());
    EXPECT_LE(timer->remainingTime(), 700);
    w.window.stopTimer();
    EXPECT_FALSE(timer->isActive());
    w.window.startTimer();
    EXPECT_GT(timer->remainingTime(), 900);
}

}  // namespace
}  // namespace ornak::testing
