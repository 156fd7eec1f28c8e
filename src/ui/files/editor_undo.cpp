// Undo and redo as commands over the editor model's changes.

#include "ui/files/editor_undo.h"

#include <QAction>
#include <utility>

namespace ornak {

// Turns the changes the editor model reports into commands on a QUndoStack and plays them back
// through the model. A change has already been made when editorChanged hears of it, so the redo
// that push runs must do nothing. While a step replays, m_replaying makes the listener ignore the
// model's reports, which would otherwise be recorded as new steps.
class EditorUndo::Step : public QUndoCommand {
public:
    Step(EditorUndo& undo, EditorChange change, const QString& text, int id)
        : QUndoCommand(text), m_undo(undo), m_change(std::move(change)), m_id(id) {}

    int id() const override { return m_id; }

    void undo() override { replay(false); }
    void redo() override {
        // Pushed after its operation has run: the first redo has been done already.
        if (m_pushed) {
            replay(true);
        }
        m_pushed = true;
    }

    // QUndoStack asks this when both ids are equal and not -1, and not while the last step is the
    // clean state, so saving ends a merge.
    bool mergeWith(const QUndoCommand* other) override {
        if (other->id() != m_id) {
            return false;
        }
        m_change.append(static_cast<const Step*>(other)->m_change);
        // Typed and taken back: the step has nothing left to undo.
        setObsolete(m_change.empty());
        return true;
    }

private:
    void replay(bool after) {
        // Only the outermost replay has outer true and clears the flag; a nested one leaves it
        // set.
        const bool outer = !std::exchange(m_undo.m_replaying, true);
        if (after) {
            m_undo.m_model.reapply(m_change);
        } else {
            m_undo.m_model.revert(m_change);
        }
        m_undo.m_replaying = !outer;
    }

    EditorUndo& m_undo;
    EditorChange m_change;
    int m_id;
    bool m_pushed = false;
};

EditorUndo::EditorUndo(EditorModel& model, QObject* parent) : QObject(parent), m_model(model) {
    // QUndoStack accepts a limit only while it is empty.
    m_stack.setUndoLimit(kUndoLimit);
    m_model.addListener(*this);
    connect(&m_stack, &QUndoStack::indexChanged, this, &EditorUndo::changed);
    connect(&m_stack, &QUndoStack::cleanChanged, this, &EditorUndo::changed);
}

EditorUndo::~EditorUndo() {
    m_model.removeListener(*this);
}

void EditorUndo::reset() {
    // On a stack already empty and clean neither call signals, hence the explicit changed().
    m_stack.clear();
    m_stack.setClean();
    emit changed();
}

void EditorUndo::editorChanged(const EditorOutcome& outcome) {
    if (m_replaying) {
        return;
    }
    // A key of 0 or less becomes -1, the id QUndoStack never merges.
    const int id = outcome.mergeKey > 0 ? outcome.mergeKey : -1;
    m_stack.push(new Step(*this, outcome.change, QString::fromStdString(outcome.name), id));
}

QAction* EditorUndo::createUndoAction(QObject* parent) {
    QAction* action = m_stack.createUndoAction(parent, QStringLiteral("Undo"));
    action->setObjectName(QStringLiteral("mnuUndo"));
    action->setShortcut(QKeySequence::Undo);
    return action;
}

QAction* EditorUndo::createRedoAction(QObject* parent) {
    QAction* action = m_stack.createRedoAction(parent, QStringLiteral("Redo"));
    action->setObjectName(QStringLiteral("mnuRedo"));
    action->setShortcut(QKeySequence::Redo);
    return action;
}

}  // namespace ornak
