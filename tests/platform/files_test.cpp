// The editor's files on a real file system: bounded reads, saves that never damage the old
// file, and recovery copies that are offered only when their editor is gone.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

#include "platform/file_access.h"
#include "platform/recovery_store.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <optional>
#include <thread>
#endif

namespace ornak {
namespace {

constexpr std::int64_t kMiB = 1024 * 1024;

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FilesTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

TEST_F(FilesTest, ReadsWholeFilesUpToTheLimitOnly) {
    writeFile(path("exact"), QByteArray(kMiB, 'x'));
    writeFile(path("over"), QByteArray(kMiB + 1, 'x'));
    const FileRead exact = readFileLimited(path("exact"), kMiB);
    EXPECT_EQ(exact.outcome, FileRead::Outcome::Read);
    EXPECT_EQ(exact.bytes.size(), static_cast<std::size_t>(kMiB));

    const FileRead over = readFileLimited(path("over"), kMiB);
    EXPECT_EQ(over.outcome, FileRead::Outcome::TooLarge);
    EXPECT_EQ(over.reason, "The file is larger than 1 MiB; it is not a configuration.");
#ifdef Q_OS_UNIX
    // A device that never ends is read only up to the limit.
    EXPECT_EQ(readFileLimited(QStringLiteral("/dev/zero"), kMiB).outcome,
              FileRead::Outcome::TooLarge);
#endif
}

#ifdef Q_OS_UNIX
// Reads path on a thread of its own; a read still waiting after five seconds is a hang.
std::optional<FileRead> readWithin5s(const QString& path) {
    std::future<FileRead> read =
        std::async(std::launch::async, [path] { return readFileLimited(path, kMiB); });
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Let the waiting open or read go, so that the thread ends with the test.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            ::close(fd);
        }
        read.wait();
        return std::nullopt;
    }
    return read.get();
}

// Files a user may name by mistake that would hold a plain open or read for ever: a named pipe
// nobody writes to, and a terminal nobody types on. A pipe with a writer is read to its end.
TEST_F(FilesTest, PipesAndTerminalsNeverHoldTheRead) {
    const QString pipe = path("pipe.ornak");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const std::optional<FileRead> unwritten = readWithin5s(pipe);
    ASSERT_TRUE(unwritten.has_value()) << "the read of a pipe without a writer waited";
    EXPECT_EQ(unwritten->outcome, FileRead::Outcome::Read);
    EXPECT_EQ(unwritten->bytes, "");

    // The writer is there before the read opens the pipe: a writer that opened it only after a
    // read had found no writer and ended would wait for a reader for ever. Opened for reading
    // and writing, the pipe opens at once; its end comes when this descriptor is closed.
    const int writing = ::open(QFile::encodeName(pipe).constData(), O_RDWR);
    ASSERT_GE(writing, 0);
    std::thread writer([writing] {
        const std::string head = "{\"format\"";
        const std::string tail = ": 1}";
        EXPECT_EQ(::write(writing, head.data(), head.size()), static_cast<ssize_t>(head.size()));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(::write(writing, tail.data(), tail.size()), static_cast<ssize_t>(tail.size()));
        ::close(writing);
    });
    const std::optional<FileRead> written = readWithin5s(pipe);
    writer.join();
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->bytes, "{\"format\": 1}");

    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    const std::optional<FileRead> untyped =
        readWithin5s(QString::fromLocal8Bit(::ptsname(terminal)));
    ::close(terminal);
    ASSERT_TRUE(untyped.has_value()) << "the read of a terminal without input waited";
    EXPECT_EQ(untyped->outcome, FileRead::Outcome::Failed);
    EXPECT_FALSE(untyped->reason.empty());
}
#endif

TEST_F(FilesTest, ReadFailuresGiveTheReason) {
    const FileRead missing = readFileLimited(path("missing.ornak"), kMiB);
    EXPECT_EQ(missing.outcome, FileRead::Outcome::Failed);
    EXPECT_EQ(missing.reason, "No such file or directory");
    EXPECT_EQ(readFileLimited(m_dir.path(), kMiB).reason, "It is a folder, not a file.");
}

TEST_F(FilesTest, SaveReplacesTheFileWhole) {
    writeFile(path("site.ornak"), "old");
    const FileSave saved = saveFileSafely(path("site.ornak"), "new contents");
    EXPECT_TRUE(saved.ok) << saved.reason;
    EXPECT_EQ(contents(path("site.ornak")), "new contents");
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 1);  // no temporary left
}

TEST_F(FilesTest, FailedSaveLeavesTheOldFileAndSaysWhy) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.ornak")));
    const FileSave inTheWay = saveFileSafely(path("folder.ornak"), "new");
    EXPECT_FALSE(inTheWay.ok);
    EXPECT_EQ(inTheWay.reason, "A folder of that name is in the way.");

    const FileSave noFolder = saveFileSafely(path("missing/site.ornak"), "new");
    EXPECT_FALSE(noFolder.ok);
    EXPECT_FALSE(noFolder.reason.empty());

#ifdef Q_OS_UNIX
    // A folder the user may not write to: root may write anywhere, so the save then runs as
    // the unprivileged user 'nobody'.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("locked")));
    writeFile(path("locked/site.ornak"), "old");
    ASSERT_EQ(chmod(path("locked").toLocal8Bit().constData(), 0555), 0);
    ASSERT_EQ(chmod(m_dir.path().toLocal8Bit().constData(), 0755), 0);
    const uid_t was = geteuid();
    const passwd* nobody = getpwnam("nobody");
    if (was == 0) {
        ASSERT_NE(nobody, nullptr);
        ASSERT_EQ(seteuid(nobody->pw_uid), 0);
    }
    const FileSave locked = saveFileSafely(path("locked/site.ornak"), "new");
    if (was == 0) {
        ASSERT_EQ(seteuid(was), 0);
    }
    chmod(path("locked").toLocal8Bit().constData(), 0755);
    EXPECT_FALSE(locked.ok);
    EXPECT_NE(locked.reason.find("Permission denied"), std::string::npos) << locked.reason;
    EXPECT_EQ(contents(path("locked/site.ornak")), "old");
#endif
}

TEST_F(FilesTest, RecoveryCopyIsKeptAndRemovedByItsEditor) {
    RecoveryStore store(path("recovery"));
    EXPECT_FALSE(store.findOrphan());
    ASSERT_TRUE(store.keep("first").ok);
    ASSERT_TRUE(store.keep("second").ok);
    EXPECT_TRUE(store.holdsCopy());
    EXPECT_EQ(contents(store.ownPath()), "second");
    // Its own copy, and that of another editor still running, are never orphans.
    EXPECT_FALSE(RecoveryStore(path("recovery")).findOrphan());
    store.discard();
    EXPECT_FALSE(QFile::exists(store.ownPath()));
    EXPECT_FALSE(store.holdsCopy());
}

TEST_F(FilesTest, CopyOfAKilledEditorIsOfferedOnce) {
    // An editor with unsaved work, killed: its copy and its lock file stay behind.
    const QString folder = path("recovery");
    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORNAK_HOLD_RECOVERY"), folder);
    editor.setProcessEnvironment(env);
    editor.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(editor.waitForReadyRead(10000));
    ASSERT_EQ(editor.readLine().trimmed(), "ready");

    RecoveryStore store(folder);
    EXPECT_FALSE(store.findOrphan()) << "the editor still runs";
    editor.kill();
    ASSERT_TRUE(editor.waitForFinished());
    const auto orphan = store.findOrphan();
    ASSERT_TRUE(orphan);
    EXPECT_EQ(orphan->bytes, "unsaved work");
    RecoveryStore::removeOrphan(*orphan);
    EXPECT_FALSE(store.findOrphan());
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace ornak
