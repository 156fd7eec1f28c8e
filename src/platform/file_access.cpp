// Bounded reads and safe saves of the editor's files over QFile and QSaveFile.

#include "platform/file_access.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

// Opens file for reading. A plain open of a named pipe waits for a writer, and a read of a
// terminal waits for typing, both for ever: anything but a regular file is opened without
// waiting. A pipe is then read to its end as its writer sends it (at once empty when nobody
// writes to it); any other device gives what it holds now, or the system's reason.
bool openForReading(QFile& file, const QFileInfo& info, std::string& reason) {
#ifdef Q_OS_UNIX
    if (info.exists() && !info.isFile()) {
        const int fd = ::open(QFile::encodeName(file.fileName()).constData(),
                              O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            reason = std::strerror(errno);
            return false;
        }
        struct stat status {};
        if (::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode)) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        }
        if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            reason = file.errorString().toStdString();
            ::close(fd);
            return false;
        }
        return true;
    }
#else
    (void)info;
#endif
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString().toStdString();
        return false;
    }
    return true;
}

}  // namespace

FileRead readFileLimited(const QString& path, std::int64_t maxBytes) {
    const QFileInfo info(path);
    if (info.isDir()) {
        return {FileRead::Outcome::Failed, {}, "It is a folder, not a file."};
    }
    // A regular file says its size; a device or a pipe does not, and is read up to the limit.
    if (info.isFile() && info.size() > maxBytes) {
        return tooLarge(maxBytes);
    }
    QFile file(path);
    std::string reason;
    if (!openForReading(file, info, reason)) {
        return {FileRead::Outcome::Failed, {}, reason};
    }
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        return {FileRead::Outcome::Failed, {}, file.errorString().toStdString()};
    }
    if (bytes.size() > maxBytes) {
        return tooLarge(maxBytes);
    }
    return {FileRead::Outcome::Read, bytes.toStdString(), {}};
}

FileSave saveFileSafely(const QString& path, const std::string& bytes) {
    if (QFileInfo(path).isDir()) {
        return {false, "A folder of that name is in the way."};
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {false, file.errorString().toStdString()};
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        const std::string reason = file.errorString().toStdString();
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit()) {
        return {false, file.errorString().toStdString()};
    }
    return {true, {}};
}

}  // namespace ornak
