#pragma once
// RecoveryKeeper: keeps a copy of the window's unsaved work in the recovery store, written a
// short while after each change (never more than kMaxAgeMs old) and only when it differs from
// the copy kept last; removed once the work is saved, replaced or the window closes normally.
// At start it offers the work of an editor that ended without closing.

#include <QObject>
#include <QTimer>
#include <optional>

#include "document/document.h"
#include "platform/recovery_store.h"

class QWidget;

namespace ornak {

class DocumentSession;
class EditorUndo;

class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxAgeMs = 30000;
    static constexpr int kDefaultDelayMs = 5000;

    RecoveryKeeper(QWidget& window, DocumentSession& session, EditorUndo& history,
                   QObject* parent = nullptr);
    ~RecoveryKeeper() override;

    // How long after a change the copy is written (at most kMaxAgeMs).
    void setDelay(int milliseconds);
    // Writes the copy now when there is unsaved work that differs from the last copy.
    void keepNow();
    // Removes the copy: the work was saved, discarded, or the window closes normally.
    void discard();
    RecoveryStore& store() { return m_store; }

    // "Restore unsaved work?" for the copy of an editor that ended without closing: Restore
    // shows it as unsaved work, Discard drops it; either way the copy is removed. False when
    // there was none.
    bool offerOrphan();

private:
    void onHistoryChanged();

    QWidget& m_window;
    DocumentSession& m_session;
    EditorUndo& m_history;
    RecoveryStore m_store;
    QTimer m_timer;
    std::optional<Document> m_kept;
};

}  // namespace ornak
