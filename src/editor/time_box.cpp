// The time boxes' handling on a document.

#include "editor/time_box.h"

#include "model/value_lists.h"

namespace ornak {

namespace {

// Keeps a time box's tick, unit label, list selection and typed text in step inside a Document.
// One set of functions serves both boxes: fieldsOf turns the box into pointers to members and a
// list length, and the operations work through those. Selecting an entry empties the typed text,
// and typing drops the selection to -1.
struct TimeFields {
    bool PanelConfig::*ticked;
    int PanelConfig::*time;
    bool EditorState::*unitEnabled;
    std::string EditorState::*typed;
    int count;
};

TimeFields fieldsOf(TimeBox box) {
    if (box == TimeBox::AutoAck) {
        return {&PanelConfig::autoAckEnabled, &PanelConfig::autoAckTime,
                &EditorState::secondLabelEnabled, &EditorState::autoAckText,
                AutoAckTimeList::kCount};
    }
    return {&PanelConfig::ringbackEnabled, &PanelConfig::ringbackTime,
            &EditorState::minuteLabelEnabled, &EditorState::ringbackText, RingbackTimeList::kCount};
}

}  // namespace

bool timeBoxTicked(const Document& document, TimeBox box) {
    return document.config.*fieldsOf(box).ticked;
}

int timeIndex(const Document& document, TimeBox box) {
    return document.config.*fieldsOf(box).time;
}

void setTimeBoxTicked(Document& document, TimeBox box, bool ticked) {
    const TimeFields f = fieldsOf(box);
    if (document.config.*f.ticked != ticked) {
        // Stored before the handling runs, because the handling reads the tick back from the
        // document.
        document.config.*f.ticked = ticked;
        runTimeBoxHandling(document, box);
    }
}

void runTimeBoxHandling(Document& document, TimeBox box) {
    const TimeFields f = fieldsOf(box);
    const bool ticked = document.config.*f.ticked;
    document.editor.*f.unitEnabled = ticked;
    if (!ticked && document.config.*f.time != -1) {
        // Clearing a selection empties the list's field; a text typed while nothing was
        // selected stays.
        document.config.*f.time = -1;
        (document.editor.*f.typed).clear();
    }
}

void selectTime(Document& document, TimeBox box, int index) {
    const TimeFields f = fieldsOf(box);
    // An index outside the list becomes -1 and leaves the typed text alone; only a valid entry
    // replaces it.
    document.config.*f.time = isListIndex(index, f.count) ? index : -1;
    if (document.config.*f.time != -1) {
        (document.editor.*f.typed).clear();
    }
}

void typeTimeText(Document& document, TimeBox box, const std::string& text) {
    const TimeFields f = fieldsOf(box);
    // Dropped even when the text is empty, so the index never describes an entry the field no
    // longer shows.
    document.config.*f.time = -1;
    document.editor.*f.typed = text;
}

}  // namespace ornak
