#pragma once
// What the main window's own controls do when they change: each time box switches its list and
// unit, the point count makes the tabs available, a scroll bar moves its tab's rows, and the
// bulk-edit buttons set every row or every delay list. The window connects them; a read runs
// the time boxes' reactions through the configuration target too.

#include "ui/main_window_layout.h"

namespace ornak {

// "Use Auto Ack." and "Use Ringback": a ticked box enables its list and unit; a cleared one
// disables both and clears the list's selection. Ticking never selects an entry.
void applyAutoAckBox(const MainWindowControls& controls);
void applyRingbackBox(const MainWindowControls& controls);

// Tab k (1 to 6) is available when the point count is at least 16 + 8 k. Every tab is set on
// every selection; tab 0 and the rows on the tabs are never changed.
void applyPointCount(const MainWindowControls& controls, int count);

// Every row editor, then every delay frame, to its base top less its own tab's bar value.
void placeRowsByBars(const MainWindowControls& controls);

// One "(all)" button: its setter with its value on every row, 1 to 64, also on unavailable tabs.
void setAllRows(const MainWindowControls& controls, const BulkButton& bulk);

// "ChangeAll": the common delay's position selected in every input's delay list.
void copyCommonDelay(const MainWindowControls& controls);

}  // namespace ornak
