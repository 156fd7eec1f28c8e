#pragma once
// EditorUndo: the window's undo and redo, Qt's undo framework over the editor model. Every
// operation of the model becomes one command holding what it changed (not a whole document),
// with its name for the Edit menu ("Undo NC(all)", "Undo INPUT 5 Contact"); consecutive edits of
// one list or field merge into one step. A read, an open, a CSV import and "Take These Values"
// are one step each, as the model reports each as one operation.

#include <QObject>
#include <QUndoStack>

#include "editor/editor_listener.h"
#include "editor/editor_model.h"

class QAction;

namespace ornak {

class EditorUndo : public QObject, public EditorListener {
    Q_OBJECT

public:
    // Steps kept; the oldest go first.
    static constexpr int kUndoLimit = 1000;

    explicit EditorUndo(EditorModel& model, QObject* parent = nullptr);
    ~EditorUndo() override;

    QUndoStack& stack() { return m_stack; }
    // The document undo would go back from: the model's.
    const Document& current() const { return m_model.document(); }
    bool canUndo() const { return m_stack.canUndo(); }
    bool canRedo() const { return m_stack.canRedo(); }
    void undo() { m_stack.undo(); }
    void redo() { m_stack.redo(); }
    // A new history from the model's document as it is now, marked as saved.
    void reset();
    // The model's document as it is now is what the file holds.
    void setClean() { m_stack.setClean(); }
    bool isClean() const { return m_stack.isClean(); }

    // Edit's "Undo" and "Redo" items, with their object names and shortcuts.
    QAction* createUndoAction(QObject* parent);
    QAction* createRedoAction(QObject* parent);

    void editorChanged(const EditorOutcome& outcome) override;

signals:
    // A step was recorded, undone or redone, or the history was reset.
    void changed();

private:
    class Step;
    EditorModel& m_model;
    QUndoStack m_stack;
    bool m_replaying = false;
};

}  // namespace ornak
