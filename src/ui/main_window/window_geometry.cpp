// The main window's size limit and its fitting into the screen, on plain rectangles.

#include "ui/main_window/window_geometry.h"

#include <algorithm>

namespace ornak {

QSize limitedWindowSize(QSize size, QSize frame, QSize maxOuter) {
    const QSize max = maxOuter - frame;
    return {std::min(size.width(), max.width()), std::min(size.height(), max.height())};
}

QRect fittedFrame(const QRect& frame, const QRect& available) {
    if (available.isEmpty() || available.contains(frame)) {
        return frame;
    }
    QRect fitted(frame.topLeft(), frame.size().boundedTo(available.size()));
    fitted.moveLeft(
        std::clamp(fitted.left(), available.left(), available.right() - fitted.width() + 1));
    fitted.moveTop(
        std::clamp(fitted.top(), available.top(), available.bottom() - fitted.height() + 1));
    return fitted;
}

}  // namespace ornak
