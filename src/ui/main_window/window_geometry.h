#pragma once
// How big the main window may be and where it may stand, as plain rectangles: the size limit
// that counts the window's frame, and the fitting of the frame into its screen's available area.

#include <QRect>
#include <QSize>

namespace ornak {

// The window's size (without frame) after the limit: the outer size, frame included, is
// never wider or higher than maxOuter; width and height are limited independently, and a
// smaller window is never enlarged.
QSize limitedWindowSize(QSize size, QSize frame, QSize maxOuter);

// The outer geometry, frame included, inside the available area: the same rectangle when it
// already lies inside; otherwise no wider and no higher than the area and moved into it.
QRect fittedFrame(const QRect& frame, const QRect& available);

}  // namespace ornak
