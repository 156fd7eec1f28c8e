#pragma once
// What the main window shows of its own: the point count makes the tabs available and a scroll
// bar moves its tab's rows. The settings' rules (rows, time boxes, bulk edits) are the editor
// model's.

#include "ui/main_window/main_window_layout.h"

namespace ornak {

// Tab k (1 to 6) is available when the point count is at least 16 + 8 k. Every tab is set on
// every selection; tab 0 and the rows on the tabs are never changed.
void applyPointCount(const MainWindowControls& controls, int count);

// Every row editor, then every delay frame, to its base top less its own tab's bar value.
void placeRowsByBars(const MainWindowControls& controls);

}  // namespace ornak
