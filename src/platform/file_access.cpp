// Bounded reads and safe saves of the editor's files over QFile and QSaveFile.

#include "platform/file_access.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    if (!file.open(QIODevice::ReadOnly)) {
        return {FileRead::Outcome::Failed, {}, file.errorString().toStdString()};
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
