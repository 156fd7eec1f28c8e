// The main window's own showing: the tabs by point count and the paging of rows.

#include "ui/main_window/control_reactions.h"

#include <QGroupBox>
#include <QScrollBar>
#include <cstdint>

#include "ui/main_window/input_properties.h"
#include "ui/widgets/paged_tab_widget.h"
#include "ui/main_window/twips.h"

namespace ornak {

namespace {

constexpr int kInputsPerTab = 8;

// Top of input n's row and delay frame inside its tab's frame, in twips, by its tab's bar;
// 16-bit as the panel editor always computed it (the operands stay within 0 to 6840).
int rowTopTwips(const MainWindowControls& controls, int n) {
    return static_cast<std::int16_t>(baseTopTwips(n) - controls.bars[tabOfInput(n)]->value());
}

}  // namespace

void applyPointCount(const MainWindowControls& controls, int count) {
    for (int k = 1; k < kTabCount; ++k) {
        controls.tabs->setTabAvailable(k, count >= kFirstTabInputs + kInputsPerTab * k);
    }
}

void placeRowsByBars(const MainWindowControls& controls) {
    for (int n = 1; n <= kInputCount; ++n) {
        InputProperties* row = controls.rows[n - 1];
        row->move(row->x(), twipsToPixels(rowTopTwips(controls, n)));
    }
    for (int n = 1; n <= kInputCount; ++n) {
        QGroupBox* frame = controls.delayFrames[n - 1];
        frame->move(frame->x(), twipsToPixels(rowTopTwips(controls, n)));
    }
}

}  // namespace ornak
