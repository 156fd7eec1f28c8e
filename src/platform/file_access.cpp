// Bounded reads of regular files over QFile and checked saves over QSaveFile.

#include "platform/file_access.h"

#include <QFile>
#include <QSaveFile>

#include "platform/file_kind.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace ornak {

namespace {

std::string sizeText(std::int64_t bytes) {
    constexpr std::int64_t kKiB = 1024;
    if (bytes % (kKiB * kKiB) == 0) {
        return std::to_string(bytes / (kKiB * kKiB)) + " MiB";
    }
    if (bytes % kKiB == 0) {
        return std::to_string(bytes / kKiB) + " KiB";
    }
    return std::to_string(bytes) + " bytes";
}

FileRead tooLarge(std::int64_t maxBytes) {
    return {FileRead::Outcome::TooLarge,
            {},
            "The file is larger than " + sizeText(maxBytes) + "; it is not a configuration."};
}

// Opens the regular file for reading. Without waiting: should the path have become a pipe
// since it was looked at, the open must not wait for a writer; what was opened is checked
// again, and refused unless it is a regular file.
bool openForReading(QFile& file, std::string& reason) {
#ifdef Q_OS_UNIX
    const int fd =
        ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        reason = readRefusalOf(FileKind::Other);
        ::close(fd);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        reason = file.errorString().toStdString();
        ::close(fd);
        return false;
    }
    return true;
#else
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString().toStdString();
        return false;
    }
    return true;
#endif
}

std::string writeFailure(const QSaveFile& file, std::size_t written, std::size_t size) {
    if (file.error() != QFileDevice::NoError) {
        return file.errorString().toStdString();
    }
    return "Only " + std::to_string(written) + " of " + std::to_string(size) +
           " bytes could be written.";
}

// Writes every byte unbuffered, so that each failure is seen here with its reason: a write
// that stops part-way is continued, and the next write then says why it stopped.
std::string writeAll(QSaveFile& file, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const qint64 now =
            file.write(bytes.data() + written, static_cast<qint64>(bytes.size() - written));
        if (now <= 0) {
            return writeFailure(file, written, bytes.size());
        }
        written += static_cast<std::size_t>(now);
    }
    if (!file.flush()) {
        return writeFailure(file, written, bytes.size());
    }
    return {};
}

// A file system that allocates late (network, copy-on-write) reports a full disk only here;
// QSaveFile's own sync ignores that. A file system that cannot sync is no failure.
std::string syncToDisk(QSaveFile& file) {
#ifdef Q_OS_UNIX
    const int fd = file.handle();
    if (fd >= 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) {
        return std::strerror(errno);
    }
#else
    (void)file;
#endif
    return {};
}

}  // namespace

FileRead readFileLimited(const QString& path, std::int64_t maxBytes) {
    const std::string refusal = readRefusalOf(fileKindOf(path));
    if (!refusal.empty()) {
        return {FileRead::Outcome::Failed, {}, refusal};
    }
    QFile file(path);
    std::string reason;
    if (!openForReading(file, reason)) {
        return {FileRead::Outcome::Failed, {}, reason};
    }
    if (file.size() > maxBytes) {
        return tooLarge(maxBytes);
    }
    // A file that grows while it is read is still read only up to the limit.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        return {FileRead::Outcome::Failed, {}, file.errorString().toStdString()};
    }
    if (bytes.size() > maxBytes) {
        return tooLarge(maxBytes);
    }
    return {FileRead::Outcome::Read, bytes.toStdString(), {}};
}

std::string saveRefusalAt(const QString& path) {
    return saveRefusalOf(fileKindOf(path));
}

FileSave saveFileSafely(const QString& path, const std::string& bytes) {
    const std::string refusal = saveRefusalAt(path);
    if (!refusal.empty()) {
        return {false, refusal};
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return {false, file.errorString().toStdString()};
    }
    std::string reason = writeAll(file, bytes);
    if (reason.empty()) {
        reason = syncToDisk(file);
    }
    if (!reason.empty()) {
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit()) {
        return {false, file.errorString().toStdString()};
    }
    return {true, {}};
}

}  // namespace ornak
