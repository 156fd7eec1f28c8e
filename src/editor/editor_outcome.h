#pragma once
// What an operation of the editor model did: the change it made, its name for the Edit menu and
// whether it may merge with the step before, or why it was refused.

#include <string>

#include "editor/editor_change.h"

namespace ornak {

struct EditorOutcome {
    EditorChange change;  // empty when the operation changed nothing or was refused
    std::string name;     // "NC(all)", "INPUT 5 Contact", "Read": the step's text
    // Consecutive edits of one list or box carry the same key and may merge into one step;
    // 0 for an operation that never merges.
    int mergeKey = 0;
    std::string refusal;  // why nothing was done; empty when the operation ran

    bool refused() const { return !refusal.empty(); }
};

}  // namespace ornak
