// ornak-cli where its output cannot go, against ornak-panel-sim on a pseudo-terminal: read -o
// onto a disk that fills up, under a file size limit that stops the write part-way, onto a
// device or a named pipe; a result or a message for a full standard output or standard error;
// and a named pipe whose writer sends nothing given as the file to use. Each fails with its
// reason on standard error and a status that is not 0, and leaves the target as it was.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <iostream>
#include <vector>

#include "cli_run.h"
#include "failing_disk.h"
#include "sim_process.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace ornak {
namespace {

#ifdef Q_OS_UNIX

constexpr int kOutputFailed = 6;
constexpr int kUsage = 2;

using ornak::testing::CliRun;
using ornak::testing::runCli;

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A path's kind and device number, and its bytes when it is a regular file.
QByteArray heldAt(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return "missing";
    }
    const QByteArray kind = QByteArray::number(status.st_mode, 8) + ' ' +
                            QByteArray::number(static_cast<qulonglong>(status.st_rdev));
    return S_ISREG(status.st_mode) ? kind + ' ' + fileBytes(path) : kind;
}

class UnwritableOutput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_sim.start({QStringLiteral("--no-pacing")}, m_panel))
            << m_sim.error().toStdString();
    }

    // ornak-cli with args; prepare sets up its process before it starts.
    CliRun cli(const QStringList& args, const std::function<void(QProcess&)>& prepare = {}) {
        return runCli(args, m_dir.filePath(QStringLiteral("config")), prepare);
    }

    // args on the panel.
    QStringList onPanel(QStringList args) const {
        return args << QStringLiteral("--device") << m_panel;
    }
    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }
    static QString siteA() { return QStringLiteral(ORNAK_EXAMPLES_DIR "/site-a.ornak"); }

    QTemporaryDir m_dir;
    QString m_panel = m_dir.filePath(QStringLiteral("panel"));
    test::SimProcess m_sim;
};

// The configuration read is never lost: a target that cannot take it is left as it was, and
// the configuration follows on standard output; a target that is no file is refused before
// the panel is read.
TEST_F(UnwritableOutput, ReadIntoATargetThatCannotTakeItLeavesItAsItWas) {
    const QByteArray old = fileBytes(siteA());
    testing::SmallDisk disk;
    const auto oldFileAt = [&old](const QString& at) {
        QFile file(at);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        return at;
    };
    const auto fullDisk = [&](std::int64_t left) {
        return [&, left] {
            const QString at = oldFileAt(disk.path(QStringLiteral("site-%1.ornak").arg(left)));
            EXPECT_TRUE(disk.fillLeaving(left));
            return at;
        };
    };
    struct Case {
        const char* name;
        std::function<QString()> make;
        const char* err;
        bool panelRead;
        std::int64_t sizeLimit = 0;
    };
    std::vector<Case> cases = {
        {"a write stopped part-way by the size limit",
         [&] { return oldFileAt(path("limited.ornak")); }, "File too large", true, 4096},
        {"a named pipe",
         [&] {
             ::mkfifo(QFile::encodeName(path("pipe.ornak")).constData(), 0600);
             return path("pipe.ornak");
         },
         "It is a named pipe, not a file. Nothing was written to it.", false},
    };
    if (::geteuid() == 0) {
        cases.push_back({"a device",
                         [&] {
                             // The device /dev/null is, under a name of the test's own.
                             ::mknod(QFile::encodeName(path("null")).constData(), S_IFCHR | 0666,
                                     makedev(1, 3));
                             return path("null");
                         },
                         "It is a device, not a file. Nothing was written to it.", false});
    }
    if (disk.unavailable().isEmpty()) {
        cases.push_back(
            {"a full disk with 4 KiB free", fullDisk(4096), "No space left on device", true});
        cases.push_back({"a full disk", fullDisk(0), "No space left on device", true});
    } else {
        std::cout << "[ SKIPPED  ] the full disk cases: " << disk.unavailable().toStdString()
                  << "\n";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = c.make();
        const QByteArray before = heldAt(target);
        const std::size_t reads = m_sim.log("RX").size();
        const CliRun run = cli(onPanel({QStringLiteral("read"), QStringLiteral("-o"), target}),
                                  [&c](QProcess& process) {
                                      if (c.sizeLimit > 0) {
                                          const std::int64_t limit = c.sizeLimit;
                                          process.setChildProcessModifier(
                                              [limit] { testing::limitChildFileSize(limit); });
                                      }
                                  });
        EXPECT_EQ(run.exitCode, kUsage);
        EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("UPLOAD COMPLETED") && !c.panelRead);
        EXPECT_TRUE(heldAt(target) == before) << "the target changed";
        EXPECT_EQ(m_sim.log("RX").size() > reads, c.panelRead);
        if (c.panelRead) {
            EXPECT_TRUE(QJsonDocument::fromJson(run.out).isObject())
                << "the configuration read is not on standard output";
        }
    }
}

// A result or a message that cannot be written fails the command that did what was asked.
TEST_F(UnwritableOutput, AFullStandardOutputOrErrorFailsTheCommand) {
    struct Case {
        const char* name;
        QStringList args;
        QProcess::ProcessChannel full;
    };
    const Case cases[] = {
        {"fingerprint", {QStringLiteral("fingerprint"), siteA()}, QProcess::StandardOutput},
        {"read", onPanel({QStringLiteral("read")}), QProcess::StandardOutput},
        {"read --json", onPanel({QStringLiteral("read"), QStringLiteral("--json")}),
         QProcess::StandardOutput},
        {"help", {QStringLiteral("--help")}, QProcess::StandardOutput},
        {"read with its message",
         onPanel({QStringLiteral("read"), QStringLiteral("-o"), path("a.ornak")}),
         QProcess::StandardError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = cli(c.args, [&c](QProcess& process) {
            if (c.full == QProcess::StandardOutput) {
                process.setStandardOutputFile(QStringLiteral("/dev/full"));
            } else {
                process.setStandardErrorFile(QStringLiteral("/dev/full"));
            }
        });
        EXPECT_EQ(run.exitCode, kOutputFailed);
        if (c.full == QProcess::StandardOutput) {
            EXPECT_TRUE(run.err.endsWith("ornak-cli: standard output: No space left on device\n"))
                << run.err.toStdString();
        }
    }
    // The file read -o saved is whole, whatever became of the message.
    EXPECT_TRUE(QJsonDocument::fromJson(fileBytes(path("a.ornak"))).isObject());
}

// A named pipe given as the file: refused at once, never waited on, nothing sent to the panel.
TEST_F(UnwritableOutput, APipeWhoseWriterSendsNothingIsRefusedAtOnce) {
    const QString pipe = path("silent.ornak");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Open for reading and writing: a writer that stays and sends nothing.
    const int writer = ::open(QFile::encodeName(pipe).constData(), O_RDWR);
    ASSERT_GE(writer, 0);
    for (const char* command : {"fingerprint", "write", "compare"}) {
        SCOPED_TRACE(command);
        const CliRun run =
            cli(std::string(command) == "fingerprint" ? QStringList{QLatin1String(command), pipe}
                                                      : onPanel({QLatin1String(command), pipe}));
        EXPECT_EQ(run.exitCode, kUsage);
        EXPECT_LT(run.ms, 1000);
        EXPECT_TRUE(run.err.contains("It is a named pipe, not a file.")) << run.err.toStdString();
    }
    ::close(writer);
    EXPECT_TRUE(m_sim.log("RX").empty());
}

#endif

}  // namespace
}  // namespace ornak
