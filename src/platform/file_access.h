#pragma once
// Reading and saving the editor's files: a read that never takes more than a set number of
// bytes (a device or a huge file cannot fill the memory) and never waits on a pipe without a
// writer or a terminal without input, and a save through QSaveFile, so a failed save leaves
// the old file as it was. Failures carry the operating system's reason.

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

// Reads the file whole when it holds at most maxBytes bytes.
FileRead readFileLimited(const QString& path, std::int64_t maxBytes);

struct FileSave {
    bool ok = false;
    std::string reason;  // empty on success
};

// Writes bytes to path through a temporary file that replaces the old file only when every
// byte was written.
FileSave saveFileSafely(const QString& path, const std::string& bytes);

}  // namespace ornak
