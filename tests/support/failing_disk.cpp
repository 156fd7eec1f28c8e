// The small disk over mount(2) and the file size limit over setrlimit(2); on systems without
// them the disk is unavailable and the limit does nothing.

#include "failing_disk.h"

#include <QFile>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>
#endif

namespace ornak::testing {

namespace {

// The file that fills the disk, hidden among the test's files.
QString fillerName() {
    return QStringLiteral(".filler");
}

}  // namespace

SmallDisk::SmallDisk(std::int64_t bytes) {
#ifdef Q_OS_LINUX
    if (::geteuid() != 0) {
        m_unavailable = QStringLiteral("a file system of its own needs root to be mounted");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(static_cast<qlonglong>(bytes));
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID,
                options.constData()) != 0) {
        m_unavailable = QStringLiteral("tmpfs cannot be mounted: ") +
                        QString::fromLocal8Bit(std::strerror(errno));
    }
#else
    (void)bytes;
    m_unavailable = QStringLiteral("a file system of its own is mounted on Linux only");
#endif
}

SmallDisk::~SmallDisk() {
#ifdef Q_OS_LINUX
    if (m_unavailable.isEmpty()) {
        // Detached: a file a failed test left open cannot keep the disk mounted.
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
#endif
}

QString SmallDisk::path(const QString& name) const {
    return m_dir.filePath(name);
}

bool SmallDisk::fillLeaving(std::int64_t left) {
#ifdef Q_OS_LINUX
    const int fd = ::open(QFile::encodeName(path(fillerName())).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const std::vector<char> block(4096, 'f');
    std::int64_t size = ::lseek(fd, 0, SEEK_END);
    for (ssize_t n; (n = ::write(fd, block.data(), block.size())) > 0;) {
        size += n;
    }
    const bool full = errno == ENOSPC;
    const bool ok = full && ::ftruncate(fd, size > left ? size - left : 0) == 0;
    ::close(fd);
    return ok;
#else
    (void)left;
    return false;
#endif
}

void SmallDisk::unfill() {
    QFile::remove(path(fillerName()));
}

FileSizeLimit::FileSizeLimit(std::int64_t bytes) {
#ifdef Q_OS_LINUX
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
        m_was = limit.rlim_cur;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        ::signal(SIGXFSZ, SIG_IGN);
        m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
#else
    (void)bytes;
#endif
}

FileSizeLimit::~FileSizeLimit() {
#ifdef Q_OS_LINUX
    rlimit limit{};
    if (m_set && ::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
        limit.rlim_cur = static_cast<rlim_t>(m_was);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::signal(SIGXFSZ, SIG_DFL);
#endif
}

void limitChildFileSize(std::int64_t bytes) {
#ifdef Q_OS_LINUX
    // Only calls that are safe between fork and exec; an ignored signal stays ignored in the
    // program run.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
#else
    (void)bytes;
#endif
}

}  // namespace ornak::testing
