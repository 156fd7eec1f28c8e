// The window on the screen it opens on, as the offscreen platform's screen file of the run sets
// it (screens/): on a screen lower or narrower than the window, its frame is made to fit the
// screen's available area and the content scrolls to its bottom; where it fits, it opens at
// its limited size in its usual place.

#include <gtest/gtest.h>

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <string>

#include "message_boxes.h"
#include "window_fixture.h"

namespace ornak::testing {
namespace {

// The outer size after the size limit, frame included: 14460 x 12255 twips.
constexpr QSize kLimitedOuter(964, 817);

std::string text(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " +
           std::to_string(r.x()) + "," + std::to_string(r.y());
}

// The widget's bottom edge lies inside the scroll area's viewport.
bool bottomInView(QScrollArea* area, QWidget* widget) {
    const int bottom = widget->mapTo(area->viewport(), QPoint(0, widget->height() - 1)).y();
    return bottom >= 0 && bottom < area->viewport()->height();
}

TEST(WindowOnScreen, FrameLiesInsideTheAvailableAreaAndTheContentScrollsToItsBottom) {
    FreshWindow w;
    const QRect available = w.window.screen()->availableGeometry();
    SCOPED_TRACE(w.window.screen()->name().toStdString() + ", available " + text(available));
    const bool fits =
        kLimitedOuter.width() <= available.width() && kLimitedOuter.height() <= available.height();
    const QSize expectedOuter = kLimitedOuter.boundedTo(available.size());
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    EXPECT_TRUE(waitUntil(
        [&] {
            return available.contains(w.window.frameGeometry()) &&
                   w.window.frameGeometry().size() == expectedOuter;
        },
        3000))
        << "the frame stands at " << text(w.window.frameGeometry());
    if (fits) {
        // Where it was placed at start: centred, 50 twips below the top of the screen.
        const int left = available.left() + (available.width() - kLimitedOuter.width()) / 2;
        EXPECT_EQ(w.window.frameGeometry().topLeft(), QPoint(left, available.top() + 3));
    }

    // Scrolled to the bottom right, once the content area has taken the window's new size.
    auto* area = w.child<QScrollArea>("contentArea");
    QScrollBar* vertical = area->verticalScrollBar();
    QScrollBar* horizontal = area->horizontalScrollBar();
    auto* tabs = w.child<QTabWidget>("SSTab1");
    EXPECT_TRUE(waitUntil(
        [&] {
            vertical->setValue(vertical->maximum());
            horizontal->setValue(horizontal->maximum());
            return bottomInView(area, tabs);
        },
        3000));
    EXPECT_EQ(vertical->maximum() > 0, !fits);
    // The lowest rows of the first page and its scroll bar.
    EXPECT_TRUE(bottomInView(area, w.row(8)));
    EXPECT_TRUE(bottomInView(area, w.row(16)));
    EXPECT_TRUE(bottomInView(area, w.child<QWidget>("VScroll1_0")));
}

}  // namespace
}  // namespace ornak::testing
