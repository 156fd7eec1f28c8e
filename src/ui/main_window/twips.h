#pragma once
// Layout units of the editor: positions and sizes are laid out in twips, 1/1440 inch, which is
// 15 to a pixel at 96 dots per inch. Qt scales these pixels on high-density screens itself.

#include <QRect>
#include <QWidget>

namespace ornak {

constexpr int kTwipsPerPixel = 15;

// Rounded to the nearest pixel, halves away from zero, so a row moved above its container's
// top edge lands where the same distance below it would.
constexpr int twipsToPixels(int twips) {
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

inline QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

inline void placeInTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(twipsRect(left, top, width, height));
}

}  // namespace ornak
