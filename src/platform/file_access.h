#pragma once
// Reading and saving the editor's files. Only a regular file (or a link to one) is read or
// replaced: a folder, a device, a named pipe or a socket is refused before it is opened, so a
// read never waits on a pipe or a terminal and a save never replaces a device. A read never
// takes more than a set number of bytes. A save writes a temporary file, checks every write,
// the flush and the sync to disk, and only then replaces the old file, so a failed save (a full
// disk, a file size limit) leaves the old file as it was. Failures carry the system's reason.

#include <QString>
#include <cstdint>
#include <string>

namespace ornak {

struct FileRead {
    enum class Outcome { Read, TooLarge, Failed };
    Outcome outcome = Outcome::Failed;
    std::string bytes;   // the whole file when read
    std::string reason;  // why it was not read, for people
};

// Reads the regular file at path whole when it holds at most maxBytes bytes.
FileRead readFileLimited(const QString& path, std::int64_t maxBytes);

struct FileSave {
    bool ok = false;
    std::string reason;  // empty on success
};

// Why nothing can be saved at path before anything is written (a folder, a device, a pipe in
// the way), empty when a save may be tried.
std::string saveRefusalAt(const QString& path);

// Writes bytes to path through a temporary file that replaces the old file only when every
// byte was written and reached the disk; the old file's permissions are kept and a link is
// followed to the file it names.
FileSave saveFileSafely(const QString& path, const std::string& bytes);

}  // namespace ornak
