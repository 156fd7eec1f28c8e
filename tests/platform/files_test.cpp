// The editor's files on a real file system: bounded reads, saves that never damage the old
// file, and recovery copies that are offered only when their editor is gone.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "failing_disk.h"
#include "platform/file_access.h"
#include "platform/recovery_store.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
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
}

#ifdef Q_OS_UNIX
// Reads path on a thread of its own; a read still waiting after a second is a hang.
std::optional<FileRead> readWithin1s(const QString& path) {
    std::future<FileRead> read =
        std::async(std::launch::async, [path] { return readFileLimited(path, kMiB); });
    if (read.wait_for(std::chrono::seconds(1)) != std::future_status::ready) {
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

// A socket bound at path, as a running service leaves one.
int bindSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(path).constData(),
                 sizeof(address.sun_path) - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    return fd;
}

// Whatever a user may name by mistake that is not a regular file, some of which would hold a
// plain open or read for ever (a pipe whose writer sends nothing, a terminal nobody types on):
// each is refused at once with what it is, and nothing is read from it.
TEST_F(FilesTest, OnlyRegularFilesAreReadAndNothingElseHoldsTheRead) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("silent.ornak")).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("unwritten.ornak")).constData(), 0600), 0);
    // Open for reading and writing: a writer that stays and sends nothing.
    const int writer = ::open(QFile::encodeName(path("silent.ornak")).constData(), O_RDWR);
    ASSERT_GE(writer, 0);
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    const int socket = bindSocket(path("service.sock"));
    ASSERT_EQ(::symlink(QFile::encodeName(path("silent.ornak")).constData(),
                        QFile::encodeName(path("link.ornak")).constData()),
              0);
    struct Case {
        const char* name;
        QString path;
        const char* reason;
    };
    const Case cases[] = {
        {"a pipe whose writer sends nothing", path("silent.ornak"),
         "It is a named pipe, not a file."},
        {"a pipe without a writer", path("unwritten.ornak"), "It is a named pipe, not a file."},
        {"a link to a pipe", path("link.ornak"), "It is a named pipe, not a file."},
        {"a terminal", QString::fromLocal8Bit(::ptsname(terminal)), "It is a device, not a file."},
        {"a device without end", QStringLiteral("/dev/zero"), "It is a device, not a file."},
        {"a socket", path("service.sock"), "It is a socket, not a file."},
        {"a folder", m_dir.path(), "It is a folder, not a file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<FileRead> read = readWithin1s(c.path);
        ASSERT_TRUE(read.has_value()) << "the read waited";
        EXPECT_EQ(read->outcome, FileRead::Outcome::Failed);
        EXPECT_EQ(read->reason, c.reason);
    }
    ::close(socket);
    ::close(terminal);
    ::close(writer);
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

#ifdef Q_OS_UNIX
// What a path holds, to see that a refused save left it as it was: its kind, device number,
// permissions and bytes, and whether it is a link.
struct Held {
    mode_t mode = 0;
    dev_t device = 0;
    bool link = false;
    QByteArray bytes;
    bool operator==(const Held& o) const {
        return mode == o.mode && device == o.device && link == o.link && bytes == o.bytes;
    }
};

Held heldAt(const QString& path) {
    Held held;
    struct stat status {};
    struct stat own {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &status) == 0) {
        held.mode = status.st_mode;
        held.device = status.st_rdev;
        held.bytes = S_ISREG(status.st_mode) ? contents(path) : QByteArray();
    }
    held.link = ::lstat(name.constData(), &own) == 0 && S_ISLNK(own.st_mode);
    return held;
}

// Every kind of target a save may meet, each in a folder of its own: a regular file or a link to
// one is replaced whole, keeping its permissions and the link; anything else is refused before
// anything is written; a disk that fills up or a size limit that stops the write part-way leaves
// the old file byte for byte, with the system's reason and no temporary file behind.
TEST_F(FilesTest, EveryTargetIsReplacedWholeOrLeftAsItWas) {
    const QByteArray old(8 * 1024, 'o');
    const std::string fresh(12 * 1024, 'n');
    testing::SmallDisk disk;
    const auto regular = [&old](const QString& at) {
        writeFile(at, old);
        ::chmod(QFile::encodeName(at).constData(), 0640);
        return at;
    };
    const auto linked = [&](const QString& at) {
        regular(at + QStringLiteral(".target"));
        ::symlink(QFile::encodeName(at + QStringLiteral(".target")).constData(),
                  QFile::encodeName(at).constData());
        return at;
    };
    const auto pipe = [](const QString& at) {
        ::mkfifo(QFile::encodeName(at).constData(), 0600);
        return at;
    };
    const auto device = [](const QString& at) {
        // The device /dev/null is, under a name of the test's own.
        ::mknod(QFile::encodeName(at).constData(), S_IFCHR | 0666, makedev(1, 3));
        return at;
    };
    std::vector<int> sockets;
    const auto socket = [&sockets](const QString& at) {
        sockets.push_back(bindSocket(at));
        return at;
    };
    const auto fullDisk = [&](std::int64_t left) {
        return [&, left](const QString&) {
            const QString at = disk.path(QStringLiteral("site-%1.ornak").arg(left));
            regular(at);
            EXPECT_TRUE(disk.fillLeaving(left));
            return at;
        };
    };
    struct Case {
        const char* name;
        std::function<QString(const QString&)> make;
        const char* reason;  // empty: saved
        bool sizeLimit = false;
    };
    std::vector<Case> cases = {
        {"a regular file", regular, ""},
        {"a link to a regular file", linked, ""},
        {"a named pipe", pipe, "It is a named pipe, not a file. Nothing was written to it."},
        {"a socket", socket, "It is a socket, not a file. Nothing was written to it."},
        {"a write stopped part-way by the size limit", regular, "File too large", true},
    };
    if (::geteuid() == 0) {
        cases.push_back(
            {"a device", device, "It is a device, not a file. Nothing was written to it."});
    }
    if (disk.unavailable().isEmpty()) {
        cases.push_back({"a full disk with 4 KiB free", fullDisk(4096), "No space left on device"});
        cases.push_back({"a full disk", fullDisk(0), "No space left on device"});
    } else {
        std::cout << "[ SKIPPED  ] the full disk cases: " << disk.unavailable().toStdString()
                  << "\n";
    }
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = path("case") + QString::number(++n);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString target = c.make(folder + QStringLiteral("/site.ornak"));
        const Held before = heldAt(target);
        const QStringList files =
            QDir(QFileInfo(target).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden);
        FileSave saved;
        {
            std::optional<testing::FileSizeLimit> limit;
            if (c.sizeLimit) {
                limit.emplace(4096);
            }
            saved = saveFileSafely(target, fresh);
        }
        const Held after = heldAt(target);
        EXPECT_EQ(QDir(QFileInfo(target).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden),
                  files);
        if (std::string(c.reason).empty()) {
            EXPECT_TRUE(saved.ok) << saved.reason;
            EXPECT_TRUE(after.bytes.toStdString() == fresh) << "not replaced whole";
            EXPECT_EQ(after.mode, before.mode);
            EXPECT_EQ(after.link, before.link);
        } else {
            EXPECT_FALSE(saved.ok);
            EXPECT_EQ(saved.reason, c.reason);
            EXPECT_TRUE(after == before);
        }
    }
    for (const int fd : sockets) {
        ::close(fd);
    }
}

// The recovery copy where it cannot be kept: the copy kept before stays whole, and the failure
// says why, so the next start still offers the work kept last.
TEST_F(FilesTest, ARecoveryCopyThatCannotBeKeptLeavesTheLastOneWhole) {
    testing::SmallDisk disk;
    struct Case {
        const char* name;
        bool sizeLimit;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"a write stopped part-way by the size limit", true, "File too large"}};
    if (disk.unavailable().isEmpty()) {
        cases.push_back({"a disk that fills up", false, "No space left on device"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecoveryStore store(c.sizeLimit ? path("recovery") : disk.path(QStringLiteral("recovery")));
        const std::string first(6 * 1024, '1');
        ASSERT_TRUE(store.keep(first).ok);
        std::optional<testing::FileSizeLimit> limit;
        if (c.sizeLimit) {
            limit.emplace(8 * 1024);
        } else {
            ASSERT_TRUE(disk.fillLeaving(8 * 1024));
        }
        const FileSave second = store.keep(std::string(12 * 1024, '2'));
        limit.reset();
        EXPECT_FALSE(second.ok);
        EXPECT_EQ(second.reason, c.reason);
        EXPECT_TRUE(contents(store.ownPath()).toStdString() == first) << "the kept copy changed";
        EXPECT_TRUE(store.holdsCopy());
        store.discard();
    }
}
#endif

TEST_F(FilesTest, RecoveryCopyIsKeptAndRemovedByItsEditor) {
    RecoveryStore store(path("recovery"));
    EXPECT_FALSE(store.findOrphan());
    ASSERT_TRUE(store.keep("first").ok);
    ASSERT_TRUE(store.keep("second").ok);
    EXPECT_TRUE(store.holdsCopy());
    EXPECT_EQ(contents(store.ownPath()), "second");
    // The copy is named by the editor's process, so another store of the same editor counts it
    // as its own and never offers it as an orphan. The copy of another editor that still runs
    // is held by that editor's lock: CopyOfAKilledEditorIsOfferedOnce runs one.
    EXPECT_FALSE(RecoveryStore(path("recovery")).findOrphan()) << "the same editor's own copy";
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
