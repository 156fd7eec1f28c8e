// The recovery copy of unsaved work: written after changes, removed when the work is safe, and
// offered again after an editor that ended without closing.

#include "ui/files/recovery_keeper.h"

#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "document/config_file.h"
#include "ui/files/document_session.h"
#include "ui/main_window/message_box.h"
#include "ui/files/editor_undo.h"

// Copies the unsaved document to the recovery store a delay after a change and removes the copy
// once the session settles or the keeper is destroyed. A history change starts the timer, whose
// timeout runs keepNow; m_kept remembers the document last written, so an equal one is not written
// again. offerOrphan stands apart from this cycle and deals with a copy left by another run.
Q_LOGGING_CATEGORY(lcRecovery, "ornak.recovery", QtWarningMsg)

namespace ornak {

RecoveryKeeper::RecoveryKeeper(QWidget& window, DocumentSession& session, EditorUndo& history,
                               QObject* parent)
    : QObject(parent), m_window(window), m_session(session), m_history(history) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDefaultDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryKeeper::keepNow);
    connect(&m_history, &EditorUndo::changed, this, &RecoveryKeeper::onHistoryChanged);
    connect(&m_session, &DocumentSession::settled, this, &RecoveryKeeper::discard);
}

RecoveryKeeper::~RecoveryKeeper() {
    discard();
}

void RecoveryKeeper::setDelay(int milliseconds) {
    // 60000 becomes 30000 and -1 becomes 0, which writes on the next pass of the event loop.
    m_timer.setInterval(std::clamp(milliseconds, 0, kMaxAgeMs));
}

void RecoveryKeeper::onHistoryChanged() {
    // Changes at 0, 2 and 4 seconds are written at 5 with the default delay. Testing m_kept covers
    // an undo back to the saved state: nothing is modified then, but keepNow must still run to
    // remove the outdated copy.
    if (!m_timer.isActive() && (m_session.isModified() || m_kept)) {
        m_timer.start();  // a burst of changes is kept once, the delay after its first
    }
}

void RecoveryKeeper::keepNow() {
    m_timer.stop();
    if (!m_session.isModified()) {
        discard();
        return;
    }
    const Document& now = m_history.current();
    if (m_kept && *m_kept == now) {
        return;
    }
    const FileSave kept = m_store.keep(writeConfigFile(now));
    if (kept.ok) {
        // Set only after a successful write, or the comparison above would skip a document that
        // was never stored.
        m_kept = now;
    } else {
        // Not the user's file: the work goes on, and the next change tries again.
        qCWarning(lcRecovery) << "recovery copy not kept:" << kept.reason.c_str();
    }
}

void RecoveryKeeper::discard() {
    m_timer.stop();
    // Forgotten together with the stored copy, so that the same document is written again if it
    // becomes unsaved work later.
    m_kept.reset();
    m_store.discard();
}

bool RecoveryKeeper::offerOrphan() {
    const std::optional<RecoveryStore::Orphan> orphan = m_store.findOrphan();
    if (!orphan) {
        return false;
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("ORNAK-01"),
                    QStringLiteral("Restore unsaved work?"), QMessageBox::NoButton, &m_window);
    box.setObjectName(QStringLiteral("restoreWorkBox"));
    box.setInformativeText(
        QStringLiteral("The editor ended without closing normally and left unsaved changes."));
    QPushButton* restore = box.addButton(QStringLiteral("Restore"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Discard);
    box.setDefaultButton(restore);
    keepInformativeLinesWhole(box);
    box.exec();
    const bool restoring = box.clickedButton() == restore;
    // Removed after the answer but before parsing, so a copy that cannot be read is not offered
    // again; its bytes are already in memory.
    RecoveryStore::removeOrphan(*orphan);
    if (!restoring) {
        return true;
    }
    const FileReadResult read = readConfigFile(orphan->bytes);
    if (!read.ok()) {
        showMessageBox(&m_window, QStringLiteral("The unsaved work cannot be restored."),
                       QMessageBox::Critical, QString::fromStdString(read.refusal.reason));
        return true;
    }
    m_session.showUnsaved(*read.document);
    return true;
}

}  // namespace ornak
