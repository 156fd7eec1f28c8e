// Recovery after a crash and the file named at start: an editor with unsaved work is killed
// (SIGKILL), a new window offers its work and restores or drops it; a file given at start opens
// after the offer, and a broken one is refused with the window left fresh.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <string>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "box_answers.h"
#include "document/config_file.h"
#include "platform/recovery_store.h"
#include "ui/files/document_session.h"
#include "ui/files/recovery_keeper.h"
#include "ui/files/editor_undo.h"
#include "window_fixture.h"
#include "window_state.h"

namespace ornak::testing {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
        lines.push_back(text.substr(from, end - from));
    }
    return lines;
}

std::string bytesOf(const FreshWindow& w) {
    return writeConfigFile(w.window.configControls().document());
}

QStringList recoveryFiles() {
    return QDir(RecoveryStore::defaultFolder()).entryList(QDir::Files);
}

// What the killed editor held: its document and its controls, and its process id.
struct KilledEditor {
    std::string document;
    std::vector<std::string> controls;
    QString pid;
};

class Recovery : public ::testing::Test {
protected:
    void SetUp() override {
        // The data folder is this program's own (see test_main.cpp); no copy is left over.
        ASSERT_FALSE(RecoveryStore().findOrphan().has_value());
    }

    // Starts the editor with unsaved work in the same data folder, waits until its recovery
    // copy is kept, and kills it without a chance to clean up.
    KilledEditor runAndKill() {
        const QString document = m_dir.filePath(QStringLiteral("killed.ornak"));
        const QString controls = m_dir.filePath(QStringLiteral("killed-controls.txt"));
        QProcess editor;
        editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        editor.setProcessEnvironment(env);  // XDG_DATA_HOME and XDG_CONFIG_HOME: this program's
        editor.start(QStringLiteral(ORNAK_UNSAVED_EDITOR), {document, controls});
        KilledEditor killed;
        QByteArray said;
        while (!said.contains('\n') && editor.waitForReadyRead(20000)) {
            said += editor.readAllStandardOutput();
        }
        EXPECT_TRUE(said.startsWith("ready ")) << said.toStdString();
        killed.pid = QString::fromLatin1(said.mid(6).trimmed());
        EXPECT_TRUE(recoveryFiles().contains(QStringLiteral("recovery-%1.ornak").arg(killed.pid)))
            << recoveryFiles().join(' ').toStdString();
        editor.kill();  // SIGKILL on Unix, TerminateProcess on Windows
        EXPECT_TRUE(editor.waitForFinished(10000));
        EXPECT_EQ(editor.exitStatus(), QProcess::CrashExit);
        killed.document = contents(document);
        killed.controls = linesOf(contents(controls));
        return killed;
    }

    QTemporaryDir m_dir;
};

TEST_F(Recovery, TheKilledEditorsWorkIsRestoredAsUnsavedWork) {
    QElapsedTimer clock;
    clock.start();
    const KilledEditor killed = runAndKill();
    ASSERT_FALSE(HasFailure());
    FreshWindow w;
    w.window.show();
    BoxAnswers answers({QStringLiteral("Restore")});
    w.window.startUp();

    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(answers.seen()[0].text.toStdString(), "Restore unsaved work?");
    EXPECT_EQ(answers.seen()[0].title.toStdString(), "ORNAK-01");
    EXPECT_NE(killed.document, bytesOf(FreshWindow()));  // the edits took
    EXPECT_EQ(bytesOf(w), killed.document);
    EXPECT_EQ(describeWindow(w.window), killed.controls);
    EXPECT_TRUE(w.window.isWindowModified());
    EXPECT_EQ(w.window.windowTitle().toStdString(), std::string(kCaption) + "[*]");
    EXPECT_TRUE(w.window.session().filePath().isEmpty());
    // The copy is gone, lock and all; the restored work is kept again as this editor's own.
    EXPECT_FALSE(RecoveryStore().findOrphan().has_value());
    EXPECT_FALSE(recoveryFiles().join(' ').contains(killed.pid));
    w.window.recoveryKeeper().keepNow();
    EXPECT_EQ(contents(w.window.recoveryKeeper().store().ownPath()), killed.document);
    // Undo takes the restore back to the fresh window.
    w.window.undoHistory().undo();
    EXPECT_EQ(bytesOf(w), bytesOf(FreshWindow()));
    w.window.recoveryKeeper().discard();
    RecordProperty("milliseconds", static_cast<int>(clock.elapsed()));
}

TEST_F(Recovery, DiscardDropsTheKilledEditorsWorkAndKeepsTheFreshWindow) {
    const KilledEditor killed = runAndKill();
    ASSERT_FALSE(HasFailure());
    FreshWindow w;
    BoxAnswers answers({QStringLiteral("Discard")});
    w.window.startUp();

    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(answers.seen()[0].text.toStdString(), "Restore unsaved work?");
    FreshWindow fresh;
    EXPECT_EQ(bytesOf(w), bytesOf(fresh));
    expectSameControls(w.window, fresh.window);
    EXPECT_FALSE(w.window.isWindowModified());
    EXPECT_FALSE(RecoveryStore().findOrphan().has_value());
    EXPECT_EQ(recoveryFiles(), QStringList());
    // Offered once only: the next start asks nothing.
    FreshWindow next;
    BoxAnswers none;
    next.window.startUp();
    EXPECT_TRUE(none.seen().empty());
}

TEST_F(Recovery, AFileNamedAtStartOpensAndABrokenOneLeavesTheFreshWindow) {
    const QString sample = QStringLiteral(ORNAK_SOURCE_DIR "/docs/examples/site-a.ornak");
    const QString broken = m_dir.filePath(QStringLiteral("broken.ornak"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(contents(sample)).left(40));
    }
    {
        FreshWindow w;
        BoxAnswers answers;
        w.window.startUp(sample);
        EXPECT_TRUE(answers.seen().empty());
        const FileReadResult expected = readConfigFile(contents(sample));
        ASSERT_TRUE(expected.ok());
        EXPECT_EQ(bytesOf(w), writeConfigFile(*expected.document));
        EXPECT_EQ(w.window.windowTitle().toStdString(),
                  std::string(kCaption) + " - site-a.ornak[*]");
        EXPECT_FALSE(w.window.isWindowModified());
    }
    struct Case {
        const char* name;
        QString path;
    };
    std::vector<Case> cases = {Case{"broken", broken},
                               Case{"missing", m_dir.filePath(QStringLiteral("missing.ornak"))}};
#ifdef Q_OS_UNIX
    // A named pipe whose writer stays and sends nothing: refused at once, never waited on.
    const QString pipe = m_dir.filePath(QStringLiteral("silent.ornak"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const int writer = ::open(QFile::encodeName(pipe).constData(), O_RDWR);
    ASSERT_GE(writer, 0);
    cases.push_back({"a pipe whose writer sends nothing", pipe});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWindow w;
        BoxAnswers answers;
        QElapsedTimer clock;
        clock.start();
        w.window.startUp(c.path);
        EXPECT_LT(clock.elapsed(), 1000);
        ASSERT_EQ(answers.seen().size(), 1u);
        EXPECT_EQ(answers.seen()[0].title.toStdString(), "ORNAK-01");
        EXPECT_TRUE(answers.seen()[0].informative.contains(QFileInfo(c.path).fileName()));
        FreshWindow fresh;
        EXPECT_EQ(bytesOf(w), bytesOf(fresh));
        expectSameControls(w.window, fresh.window);
        EXPECT_EQ(w.window.windowTitle().toStdString(), kCaption);
        EXPECT_FALSE(w.window.isWindowModified());
    }
#ifdef Q_OS_UNIX
    ::close(writer);
#endif
}

#ifdef Q_OS_UNIX
// The editor itself, given a file at start on the offscreen platform: it stays up until it is
// told to end, and leaves no recovery copy, as an opened file is no unsaved work.
TEST_F(Recovery, TheEditorStartsWithAFileAndRunsUntilItIsEnded) {
    QProcess editor;
    editor.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    editor.setProcessEnvironment(env);
    editor.start(QStringLiteral(ORNAK_CONFIGURATOR),
                 {QStringLiteral(ORNAK_SOURCE_DIR "/docs/examples/site-a.ornak")});
    ASSERT_TRUE(editor.waitForStarted(10000));
    EXPECT_FALSE(editor.waitForFinished(1000)) << "ended with status " << editor.exitCode();
    editor.terminate();  // SIGTERM
    EXPECT_TRUE(editor.waitForFinished(10000));
    EXPECT_EQ(recoveryFiles(), QStringList());
}
#endif

}  // namespace
}  // namespace ornak::testing
