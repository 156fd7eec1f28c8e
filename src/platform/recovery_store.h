#pragma once
// Recovery of unsaved work: while the window holds unsaved changes, a copy of its state is kept
// in a file of this editor's own in the per-user data folder. A normal close removes it; a file
// whose editor is no longer running (killed, power lost) is offered again at the next start.
//
// Each running editor holds a lock file beside its recovery file, so that a second editor
// started meanwhile never offers the work of one that is still open.

#include <QLockFile>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_access.h"

namespace ornak {

class RecoveryStore {
public:
    // folder defaults to "recovery" in the per-user data folder of the application.
    explicit RecoveryStore(QString folder = defaultFolder());
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    static QString defaultFolder();

    // Keeps bytes as this editor's recovery copy, safely (the old copy stays until the new one
    // is whole).
    FileSave keep(const std::string& bytes);
    // Removes this editor's copy: the work was saved, discarded, or the window closed normally.
    void discard();
    bool holdsCopy() const { return m_holdsCopy; }

    // The copy of an editor that ended without closing normally, if one is left; the newest
    // when there are several.
    struct Orphan {
        QString path;
        std::string bytes;
    };
    std::optional<Orphan> findOrphan() const;
    // Removes an orphan once it was restored or discarded.
    static void removeOrphan(const Orphan& orphan);

    QString ownPath() const;

private:
    bool claim();

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    bool m_holdsCopy = false;
};

}  // namespace ornak
