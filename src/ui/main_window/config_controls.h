#pragma once
// ConfigControls: the main window's controls as a view of the editor model. It is the one place
// that knows which control shows which part of the model's document: a change the model reports
// is shown in exactly the controls it touched, and a user's action on a control (a click, a key,
// an assistive technology's action, a value set from anywhere) is handed to the model as its
// operation. Nothing reads the configuration out of the controls: the model holds it.

#include <string>

#include "document/document.h"
#include "editor/editor_listener.h"
#include "editor/editor_model.h"
#include "ui/main_window/main_window_layout.h"

class QComboBox;

namespace ornak {

class ConfigControls : public EditorListener {
public:
    ConfigControls(const MainWindowControls& controls, EditorModel& model);
    ~ConfigControls() override;
    ConfigControls(const ConfigControls&) = delete;
    ConfigControls& operator=(const ConfigControls&) = delete;

    EditorModel& model() { return m_model; }
    const EditorModel& model() const { return m_model; }
    // What the window shows and a file keeps: the model's document.
    const Document& document() const { return m_model.document(); }
    // A whole document opened into the model (a file, "New", undo, recovery), shown as after
    // start: the tabs available by the point count, every page at its top, the first tab.
    void restore(const Document& document, const std::string& name = "Open");

    // Input n, 1 to 64; nothing for another number.
    InputProperties* inputRow(int n) const;
    QComboBox* delayList(int n) const;

    // Hands every control's user action to its model operation. Once the lists are filled.
    void bind();
    // Shows the whole document.
    void showAll();
    void editorChanged(const EditorOutcome& outcome) override;

private:
    void bindRows();
    void bindLists();
    void bindPanel();
    void showRow(int n);
    void showPanel();

    const MainWindowControls& m_controls;
    EditorModel& m_model;
    // Set while the controls are being set from the model: their signals are not user actions.
    bool m_showing = false;
};

}  // namespace ornak
