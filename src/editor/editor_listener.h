#pragma once
// Who is told of the editor model's changes: the window's controls, the undo stack, the
// caption. Each is told once per operation, after it has run to its end, with what it changed.

#include "editor/editor_change.h"

namespace ornak {

class EditorListener {
public:
    virtual ~EditorListener() = default;
    virtual void editorChanged(const EditorChange& change) = 0;
};

}  // namespace ornak
