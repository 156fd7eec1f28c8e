// Recovery copies in the per-user data folder, one per running editor, each guarded by a lock
// file that names the editor's process.

#include "platform/recovery_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ornak {

namespace {

constexpr const char* kCopyPrefix = "recovery-";
constexpr const char* kCopySuffix = ".ornak";
constexpr const char* kLockSuffix = ".lock";
// A recovery copy is a configuration file; anything larger is not one of ours.
constexpr std::int64_t kMaxCopyBytes = 1024 * 1024;

QString lockPathOf(const QString& copyPath) {
    return copyPath.chopped(static_cast<int>(qstrlen(kCopySuffix))) + QLatin1String(kLockSuffix);
}

}  // namespace

RecoveryStore::RecoveryStore(QString folder) : m_folder(std::move(folder)) {}

RecoveryStore::~RecoveryStore() = default;

QString RecoveryStore::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/recovery");
}

QString RecoveryStore::ownPath() const {
    return m_folder + QLatin1Char('/') + QLatin1String(kCopyPrefix) +
           QString::number(QCoreApplication::applicationPid()) + QLatin1String(kCopySuffix);
}

bool RecoveryStore::claim() {
    if (m_lock) {
        return true;
    }
    if (!QDir().mkpath(m_folder)) {
        return false;
    }
    auto lock = std::make_unique<QLockFile>(lockPathOf(ownPath()));
    // Held for the life of the editor: never stale while it runs.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        return false;
    }
    m_lock = std::move(lock);
    return true;
}

FileSave RecoveryStore::keep(const std::string& bytes) {
    if (!claim()) {
        return {false, "The recovery folder " + m_folder.toStdString() + " cannot be used."};
    }
    FileSave saved = saveFileSafely(ownPath(), bytes);
    m_holdsCopy = m_holdsCopy || saved.ok;
    return saved;
}

void RecoveryStore::discard() {
    QFile::remove(ownPath());
    m_holdsCopy = false;
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
}

std::optional<RecoveryStore::Orphan> RecoveryStore::findOrphan() const {
    const QDir dir(m_folder);
    const QFileInfoList copies = dir.entryInfoList(
        {QLatin1String(kCopyPrefix) + QLatin1Char('*') + QLatin1String(kCopySuffix)}, QDir::Files,
        QDir::Time);
    for (const QFileInfo& copy : copies) {
        const QString path = copy.absoluteFilePath();
        if (path == QFileInfo(ownPath()).absoluteFilePath()) {
            continue;
        }
        // A lock whose process is gone is stale and taken over at once; a running editor's
        // lock is refused, and its copy is left to it.
        QLockFile lock(lockPathOf(path));
        // By the process alone: an editor left open for hours keeps its copy.
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0)) {
            continue;
        }
        lock.unlock();
        const FileRead read = readFileLimited(path, kMaxCopyBytes);
        if (read.outcome == FileRead::Outcome::Read) {
            return Orphan{path, read.bytes};
        }
    }
    return std::nullopt;
}

void RecoveryStore::removeOrphan(const Orphan& orphan) {
    QFile::remove(orphan.path);
    QFile::remove(lockPathOf(orphan.path));
}

}  // namespace ornak
