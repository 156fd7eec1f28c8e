#pragma once
// The two time boxes, "Use Auto Ack." with its list and the unit label "Second", and "Use
// Ringback" with its list and "Minute": the one home of their rule. A box's handling enables
// its list and label when ticked; when cleared it disables both and clears the list's
// selection. Ticking never selects an entry, and neither box touches the other's controls.

#include "document/document.h"

namespace ornak {

enum class TimeBox { AutoAck, Ringback };

bool timeBoxTicked(const Document& document, TimeBox box);
int timeIndex(const Document& document, TimeBox box);  // -1 when the list selects nothing
// Set by a click or by code: the handling runs when the box's state changes.
void setTimeBoxTicked(Document& document, TimeBox box, bool ticked);
// The handling for the box's present state, changed or not.
void runTimeBoxHandling(Document& document, TimeBox box);
// Selects entry index of the box's list, or nothing for an index outside the list.
void selectTime(Document& document, TimeBox box, int index);
// Text typed into the list's field selects no entry.
void typeTimeText(Document& document, TimeBox box, const std::string& text);

}  // namespace ornak
