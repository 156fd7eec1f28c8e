// A panel's reply read into a newly started editor.

#include "editor/panel_as_read.h"

#include "editor/editor_model.h"

namespace ornak {

PanelConfig panelAsRead(std::uint8_t replyAddress, const ReadData& data, const PanelConfig& ours) {
    Document start;
    start.config.newAddress = ours.newAddress;
    start.config.commonDelay = ours.commonDelay;
    EditorModel editor(start);
    editor.applyRead(replyAddress, data);
    return editor.config();
}

}  // namespace ornak
