// The kind of a path from the file system's own record of it (stat on Unix, QFileInfo
// elsewhere), links followed.

#include "platform/file_kind.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace ornak {

namespace {

// A path becomes one FileKind through a single look at the file system, and two functions turn
// that kind into refusal text, where an empty string means there is no objection. The save rule
// answers for a folder itself and leaves every other kind to the read rule, so both agree on what
// counts as acceptable. Nothing is opened and no state is kept: a kind describes the path only at
// the moment it was looked at.
const char* kindName(FileKind kind) {
    switch (kind) {
        case FileKind::Folder:
            return "a folder";
        case FileKind::Device:
            return "a device";
        case FileKind::Pipe:
            return "a named pipe";
        case FileKind::Socket:
            return "a socket";
        case FileKind::Other:
        case FileKind::Missing:
        case FileKind::Regular:
            break;
    }
    return "not a regular file";
}

}  // namespace

FileKind fileKindOf(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat status {};
    // A link whose target is gone fails here and counts as Missing, as does any other failure of
    // stat, so neither gets a refusal text.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return FileKind::Missing;
    }
    if (S_ISREG(status.st_mode)) {
        return FileKind::Regular;
    }
    if (S_ISDIR(status.st_mode)) {
        return FileKind::Folder;
    }
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        return FileKind::Device;
    }
    if (S_ISFIFO(status.st_mode)) {
        return FileKind::Pipe;
    }
    if (S_ISSOCK(status.st_mode)) {
        return FileKind::Socket;
    }
    return FileKind::Other;
#else
    const QFileInfo info(path);
    if (!info.exists()) {
        return FileKind::Missing;
    }
    if (info.isDir()) {
        return FileKind::Folder;
    }
    return info.isFile() ? FileKind::Regular : FileKind::Other;
#endif
}

std::string readRefusalOf(FileKind kind) {
    if (kind == FileKind::Missing || kind == FileKind::Regular) {
        return {};
    }
    const std::string name = kindName(kind);
    return "It is " + name + ", not a file.";
}

std::string saveRefusalOf(FileKind kind) {
    if (kind == FileKind::Folder) {
        return "A folder of that name is in the way.";
    }
    const std::string refusal = readRefusalOf(kind);
    // The suffix goes only on a real refusal, since added to an empty one it would make a regular
    // file look refused. Pipe gives "It is a named pipe, not a file. Nothing was written to it."
    return refusal.empty() ? refusal : refusal + " Nothing was written to it.";
}

}  // namespace ornak
