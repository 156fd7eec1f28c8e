// Fitting the window's frame into the available area of its screen, on plain rectangles:
// areas that do not start at the origin (a panel at the top, a second screen), frames that
// stick out on one side only, and frames that already fit.

#include "ui/main_window/window_geometry.h"

#include <gtest/gtest.h>

#include <string>

namespace ornak {
namespace {

struct FitCase {
    const char* name;
    QRect frame;
    QRect available;
    QRect expected;
};

TEST(FittedFrame, ShrinksOnlyWhatIsTooLargeAndMovesTheFrameInside) {
    // clang-format off
    const FitCase cases[] = {
        {"fits: unchanged",              {201, 3, 964, 817},   {0, 0, 1366, 900},    {201, 3, 964, 817}},
        {"exactly the area",             {0, 0, 1366, 768},    {0, 0, 1366, 768},    {0, 0, 1366, 768}},
        {"too high",                     {201, 3, 964, 817},   {0, 0, 1366, 768},    {201, 0, 964, 768}},
        {"too high below a top panel",   {201, 3, 964, 817},   {0, 32, 1366, 736},   {201, 32, 964, 736}},
        {"too wide and too high",        {0, 3, 964, 817},     {0, 0, 800, 600},     {0, 0, 800, 600}},
        {"sticks out at the bottom",     {10, 500, 400, 300},  {0, 0, 1366, 768},    {10, 468, 400, 300}},
        {"sticks out at the right",      {1200, 10, 400, 300}, {0, 0, 1366, 768},    {966, 10, 400, 300}},
        {"above and left of the area",   {-50, -20, 400, 300}, {0, 0, 1366, 768},    {0, 0, 400, 300}},
        {"on a second screen",           {1400, 3, 964, 817},  {1366, 0, 1280, 720}, {1400, 0, 964, 720}},
        {"no area known: unchanged",     {201, 3, 964, 817},   {},                   {201, 3, 964, 817}},
    };
    // clang-format on
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect fitted = fittedFrame(c.frame, c.available);
        EXPECT_EQ(fitted, c.expected)
            << fitted.x() << "," << fitted.y() << " " << fitted.width() << "x" << fitted.height();
    }
}

}  // namespace
}  // namespace ornak
