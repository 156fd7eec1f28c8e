// The reactions of the main window's own controls: time boxes, point count, paging, bulk edits.

#include "ui/control_reactions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <cstdint>
#include <string>

#include "ui/drop_down_list.h"
#include "ui/input_properties.h"
#include "ui/paged_tab_widget.h"
#include "ui/twips.h"

namespace ornak {

namespace {

constexpr int kFirstTabInputs = 16;
constexpr int kInputsPerTab = 8;

void applyTimeBox(const QCheckBox* box, QComboBox* list, QLabel* unit) {
    const bool ticked = box->isChecked();
    list->setEnabled(ticked);
    unit->setEnabled(ticked);
    if (!ticked) {
        list->setCurrentIndex(-1);
    }
}

// Top of input n's row and delay frame inside its tab's frame, in twips, by its tab's bar;
// 16-bit as the panel editor always computed it (the operands stay within 0 to 6840).
int rowTopTwips(const MainWindowControls& controls, int n) {
    return static_cast<std::int16_t>(baseTopTwips(n) - controls.bars[tabOfInput(n)]->value());
}

}  // namespace

void applyAutoAckBox(const MainWindowControls& controls) {
    applyTimeBox(controls.autoAck, controls.autoAckTime, controls.autoAckUnit);
}

void applyRingbackBox(const MainWindowControls& controls) {
    applyTimeBox(controls.ringback, controls.ringbackTime, controls.ringbackUnit);
}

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

void setAllRows(const MainWindowControls& controls, const BulkButton& bulk) {
    const InputValue given{std::string(bulk.value)};
    for (InputProperties* row : controls.rows) {
        (row->*bulk.setter)(given);
    }
}

void copyCommonDelay(const MainWindowControls& controls) {
    for (DropDownList* list : controls.delays) {
        list->setCurrentIndex(controls.commonDelay->currentIndex());
    }
}

}  // namespace ornak
