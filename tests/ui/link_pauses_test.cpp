// The link's pauses on real time: the event loop runs through them (other timers keep ticking),
// while Timer1's ticks, the port's notifications, the link's commands and a close of the window
// that come meanwhile wait until the handler that paused has ended.

#include "ui/main_window/link_pauses.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "message_boxes.h"
#include "window_fixture.h"

namespace ornak::testing {
namespace {

struct PausesRig {
    std::vector<std::string> happened;
    bool bytesWaiting = true;
    LinkPauses pauses{{[this] { happened.push_back("tick"); },
                       [this] { happened.push_back("arrival"); }, [this] { return bytesWaiting; },
                       [this](bool held) { happened.push_back(held ? "hold" : "release"); }}};
};

TEST(LinkPausesTest, WhatComesDuringAPauseIsHandedOnAfterItOnceEach) {
    struct Case {
        const char* name;
        bool bytesWaiting;  // when the held arrival is handed on
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"bytes still wait", true, {"hold", "release", "tick", "arrival", "action"}},
        {"the bytes were taken meanwhile", false, {"hold", "release", "tick", "action"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PausesRig rig;
        int otherTicks = 0;
        QTimer other;
        other.setTimerType(Qt::PreciseTimer);
        QObject::connect(&other, &QTimer::timeout, [&] { ++otherTicks; });
        other.start(2);
        QTimer::singleShot(10, [&] {
            // Three missed ticks tick once; two notifications are one arrival.
            rig.pauses.tick();
            rig.pauses.arrival();
            rig.pauses.tick();
            rig.pauses.arrival();
            rig.pauses.tick();
            rig.pauses.afterPause([&] { rig.happened.push_back("action"); });
        });
        QElapsedTimer clock;
        clock.start();
        rig.pauses.pause(100);
        EXPECT_GE(clock.elapsed(), 100);
        EXPECT_LT(clock.elapsed(), 150);
        EXPECT_EQ(rig.happened, (std::vector<std::string>{"hold", "release"}));
        EXPECT_GT(otherTicks, 20);  // the event loop ran through the pause
        EXPECT_FALSE(rig.pauses.pausing());

        rig.bytesWaiting = c.bytesWaiting;
        QCoreApplication::processEvents();
        EXPECT_EQ(rig.happened, c.after);
    }
}

TEST(LinkPausesTest, OutsideAPauseEverythingIsHandedOnAtOnce) {
    PausesRig rig;
    rig.pauses.tick();
    rig.pauses.arrival();
    rig.pauses.afterPause([&] { rig.happened.push_back("action"); });
    EXPECT_EQ(rig.happened, (std::vector<std::string>{"tick", "arrival", "action"}));
}

TEST(LinkPausesTest, ACommandAndACloseDuringAWriteWaitUntilItsFramesAreOut) {
    FreshWindow w;
    MessageBoxCloser closer;
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    std::size_t framesWhenClicked = 0;
    std::size_t framesWhenClosed = 0;
    bool visibleAfterClose = false;
    // During the first pause: ReadConfig is clicked; during the second: the window is closed.
    QTimer::singleShot(100, &w.window, [&] {
        framesWhenClicked = w.port.written.size();
        w.child<QAction>("mnuUpload")->trigger();
    });
    QTimer::singleShot(350, &w.window, [&] {
        framesWhenClosed = w.port.written.size();
        w.window.close();
        visibleAfterClose = w.window.isVisible();
    });
    w.child<QAction>("mnuDownload")->trigger();

    EXPECT_EQ(framesWhenClicked, 1u);
    EXPECT_EQ(framesWhenClosed, 2u);
    EXPECT_TRUE(visibleAfterClose);
    ASSERT_EQ(w.port.written.size(), 3u);  // the write's frames, nothing between them
    EXPECT_TRUE(w.window.isVisible());

    QCoreApplication::processEvents();
    // Then the read, in the order asked, and the close.
    ASSERT_EQ(w.port.written.size(), 4u);
    EXPECT_EQ(w.port.written[3], (Bytes{0xAA, 0x20, 0x7E, 0xC8}));
    EXPECT_EQ(w.window.link().state(), LinkState::Upload);
    EXPECT_FALSE(w.window.isVisible());
}

}  // namespace
}  // namespace ornak::testing
