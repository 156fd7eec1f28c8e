#pragma once
// Who is told of the editor model's changes: the window's controls, the undo stack, the
// caption. Each is told once per operation that changed something, after it has run to its end.

#include "editor/editor_outcome.h"

namespace ornak {

class EditorListener {
public:
    virtual ~EditorListener() = default;
    // The operation's change, with its name and merge key.
    virtual void editorChanged(const EditorOutcome& outcome) = 0;
};

}  // namespace ornak
