#pragma once
// Where a save runs out of room, for the tests of failed saves. SmallDisk is a file system of
// its own, a tmpfs mounted for the test (as root only; unmounted when the test ends, failed or
// not), that can be filled until only a few bytes are free. FileSizeLimit stops this process's
// writes to files part-way (the file size limit, with the signal it raises ignored so that the
// write fails with "File too large" rather than ending the process); limitChildFileSize does the
// same in a child process, from QProcess's child process modifier.

#include <QString>
#include <QTemporaryDir>
#include <cstdint>

namespace ornak::testing {

class SmallDisk {
public:
    explicit SmallDisk(std::int64_t bytes = 64 * 1024);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Why there is no disk (not root, no tmpfs), empty when it is mounted.
    const QString& unavailable() const { return m_unavailable; }
    QString path(const QString& name) const;
    // Fills the disk with a file of its own until only left bytes (rounded up to its pages) are
    // free; false when that could not be done.
    bool fillLeaving(std::int64_t left);
    // Frees what fillLeaving took.
    void unfill();

private:
    QTemporaryDir m_dir;
    QString m_unavailable;
};

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::int64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    std::uint64_t m_was = 0;
    bool m_set = false;
};

// In a child process just before it runs its program: writes to files stop at bytes.
void limitChildFileSize(std::int64_t bytes);

}  // namespace ornak::testing
