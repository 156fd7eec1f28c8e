#pragma once
// UndoHistory: the window's undo and redo. Every change of the configuration made within one pass
// of the event loop (a click, a bulk button's 64 rows, "ChangeAll", a read from the panel, a
// whole restored document) becomes one step, found by watching the controls and comparing the
// window's document with the one recorded last; typed text counts once, when editing finishes.

#include <QObject>
#include <QTimer>
#include <vector>

#include "document/document.h"

namespace ornak {

class ConfigControls;
struct MainWindowControls;

class UndoHistory : public QObject {
    Q_OBJECT

public:
    // Watches every control of controls; starts with the window's state as it is now.
    UndoHistory(ConfigControls& config, const MainWindowControls& controls,
                QObject* parent = nullptr);

    // A new history over the window's state as it is now (a file opened, "New").
    void reset();
    // Records the window's state as a step when it differs from the one recorded last. Runs by
    // itself after any change of a control; call it to record a change at once.
    void checkpoint();
    // Asks for a checkpoint at the next pass of the event loop. Changes of controls ask for one
    // by themselves; a change the controls do not signal (only an enabled state, for instance)
    // can ask here.
    void scheduleCheckpoint();

    bool canUndo() const { return !m_undo.empty() || m_typing; }
    bool canRedo() const { return !m_redo.empty(); }
    // The state recorded last: what undo would go back from.
    const Document& current() const { return m_current; }

    void undo();
    void redo();
    // Ends a typed edit that is still under way as a step of its own and records any pending
    // change (before saving, undoing, closing).
    void flush();

signals:
    // A step was recorded, undone or redone, or the history was reset.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(const MainWindowControls& controls);
    void startTyping();
    void finishTyping();
    void show(const Document& document);

    ConfigControls& m_config;
    Document m_current;
    std::vector<Document> m_undo;
    std::vector<Document> m_redo;
    QTimer m_pending;
    bool m_typing = false;
};

}  // namespace ornak
