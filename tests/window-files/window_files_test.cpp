// The window's files: the sample's round trip, every refusal with the window unchanged, failed
// saves that keep the old file, the caption and its mark, the "Save changes?" prompt on each of
// its triggers, and undo and redo over each kind of change.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <string>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "box_answers.h"
#include "document/config_file.h"
#include "message_boxes.h"
#include "ui/files/document_session.h"
#include "ui/files/editor_undo.h"
#include "window_fixture.h"
#include "window_state.h"

namespace ornak::testing {
namespace {

// The fatal assertion needs a void function and ends only this helper, not the test that called
// it. WriteOnly truncates an existing file, and the destructor closes the file, so the bytes can
// be read back once this returns.
void writeFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Read from the source tree at each call, so a test can change its copy freely and still compare
// with the untouched sample.
std::string sample() {
    return contents(QStringLiteral(ORNAK_SOURCE_DIR "/docs/examples/site-a.ornak"));
}

// Changes the first occurrence only, in a copy taken by value. If the wanted text is missing, the
// check fails without ending the test and the text comes back unchanged; a fatal assertion cannot
// be used in a function that returns a value.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Types as a user would, through key events, so the field's own signals fire. Selecting everything
// first makes the new text replace the old instead of being added to it.
void typeInto(QLineEdit* field, const char* text) {
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);  // editing finished
}

// A copy of the content at this moment. The tests take one before an action and compare it with a
// later one, so it must not follow the window.
Document documentOf(const FreshWindow& w) {
    return w.window.configControls().document();
}

// Every test gets a new fixture and so an empty temporary folder of its own, removed when the
// fixture goes. File names may therefore repeat between tests, but not between the passes of a
// loop inside one test.
class WindowFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }
    DocumentSession& session(FreshWindow& w) { return w.window.session(); }
    // A window whose file dialogs answer with path.
    void answerDialogsWith(FreshWindow& w, const QString& file) {
        // The path is captured by value because the chooser is called later, when the caller's
        // temporary string is gone. The same answer is given whether the dialog is for opening or
        // for saving.
        session(w).setFileChooser([file](DocumentSession::Choice) { return file; });
    }

    QTemporaryDir m_dir;
};

TEST_F(WindowFiles, TheSampleOpensAndSavesByteIdentical) {
    FreshWindow w;
    ASSERT_TRUE(session(w).open(QStringLiteral(ORNAK_SOURCE_DIR "/docs/examples/site-a.ornak")));
    // The title is compared with its raw "[*]" placeholder, which windowTitle() returns as it
    // stands. Qt shows a mark in its place only while isWindowModified() is true, so the
    // placeholder here does not mean unsaved work.
    EXPECT_EQ(w.window.windowTitle().toStdString(), std::string(kCaption) + " - site-a.ornak[*]");
    EXPECT_FALSE(w.window.isWindowModified());
    EXPECT_TRUE(w.child<QRadioButton>("OptNoInput24")->isChecked());
    // With the sample's 24 points the tab at index 1 is in use and the one at index 2 is not, so
    // opening must also set which tabs can be reached, not just the radio button.
    EXPECT_TRUE(w.child<QTabWidget>("SSTab1")->isTabEnabled(1));
    EXPECT_FALSE(w.child<QTabWidget>("SSTab1")->isTabEnabled(2));
    ASSERT_TRUE(session(w).saveAs(path("copy.ornak")));
    EXPECT_EQ(contents(path("copy.ornak")), sample());
    // A successful Save As makes the new file the window's own, and the caption follows it.
    EXPECT_EQ(w.window.windowTitle().toStdString(), std::string(kCaption) + " - copy.ornak[*]");
}

// Each case opens one bad file in a window that already holds an unsaved edit. That gives the
// refusal something to spoil: content, controls, caption, mark and file path are all compared with
// the state before.
TEST_F(WindowFiles, EveryRefusalShowsItsReasonAndLeavesTheWindowAsItWas) {
    // One byte over the limit. It is all spaces, so it is not valid JSON either; the expected "1
    // MiB" shows that the size is what gets reported.
    const std::string big(kMaxFileBytes + 1, ' ');
    struct Case {
        const char* name;
        std::function<std::string()> bytes;  // nothing: the path names no file
        const char* reasonPart;
    };
    const std::vector<Case> cases = {
        {"not JSON", [] { return std::string("{\n  \"format\": \n"); }, "line 3"},
        {"another format",
         [] { return replaced(sample(), "ORNAK-01 configuration", "Other tool"); }, "format"},
        {"a newer version", [] { return replaced(sample(), "\"version\": 1", "\"version\": 2"); },
         "version"},
        {"a missing field", [] { return replaced(sample(), "\"pointCount\": 24,", ""); },
         "pointCount"},
        {"a wrong type",
         [] { return replaced(sample(), "\"pointCount\": 24", "\"pointCount\": \"24\""); },
         "pointCount"},
        {"a rate out of its list",
         [] { return replaced(sample(), "\"flashRateMs\": 500", "\"flashRateMs\": 501"); },
         "flashRateMs"},
        {"a delay out of its list",
         [] {
             // Other rows have a delay too, so the search for it starts at the row of input 6.
             // Everything from the delay's key to the row's closing brace is replaced, which needs
             // the delay to be the row's last field. The reason counts rows from 0, so input 6 is
             // reported as inputs[5].
             const std::string text = sample();
             const std::size_t row = text.find("{\"input\": 6,");
             const std::size_t delay = text.find("\"delay\": ", row);
             const std::size_t end = text.find('}', delay);
             std::string out = text;
             return out.replace(delay, end - delay, "\"delay\": 7.7");
         },
         "inputs[5].delay"},
        {"too large", [big] { return big; }, "1 MiB"},
        {"a file that cannot be read", nullptr, "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWindow w;
        // Leaves the window modified, which is what makes open() ask before it goes on.
        w.row(2)->control(RowControl::Nc)->click();
        QCoreApplication::processEvents();
        const Document before = documentOf(w);
        const std::vector<std::string> controls = describeWindow(w.window);
        const QString file = path(QStringLiteral("refused.ornak"));
        // All cases share this path. Without the removal, the last case, which writes nothing,
        // would find the oversized file of the case before it and be refused for the wrong reason.
        QFile::remove(file);
        // A std::function made from nullptr is empty and tests false, so the case without bytes
        // leaves the path without a file.
        if (c.bytes) {
            writeFile(file, c.bytes());
        }
        BoxAnswers boxes({QStringLiteral("Discard")});  // the unsaved edit, then the refusal
        EXPECT_FALSE(session(w).open(file));
        // Fatal, because the second box is indexed next.
        ASSERT_EQ(boxes.seen().size(), 2u);
        const AnsweredBox& refusal = boxes.seen()[1];
        EXPECT_EQ(refusal.title, "ORNAK-01");
        EXPECT_TRUE(refusal.informative.contains(QString::fromLatin1(c.reasonPart)))
            << refusal.text.toStdString() << " / " << refusal.informative.toStdString();
        // Discard only allows the open to go on. As the open then fails, the edit the user agreed
        // to lose must still be there.
        EXPECT_TRUE(documentOf(w) == before);
        EXPECT_EQ(describeWindow(w.window), controls);
        EXPECT_EQ(w.window.windowTitle().toStdString(), std::string(kCaption) + "[*]");
        EXPECT_TRUE(w.window.isWindowModified());
        EXPECT_TRUE(session(w).filePath().isEmpty());
    }
}

// Two ways for a save to fail: a folder that has the target's name, and a folder that takes no new
// files. Afterwards the old content is still at the target and the window is still modified and
// without a file.
TEST_F(WindowFiles, AFailedSaveKeepsTheOldFileTheWindowAndItsMark) {
    struct Case {
        const char* name;
        QString target;
        bool asNobody;
    };
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("locked")));
    // A file cannot take the place of a folder whatever the user's rights, so this case needs no
    // change of user.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("in-the-way.ornak")));
    const std::vector<Case> cases = {
        {"a folder in the way", path("in-the-way.ornak"), false},
#ifdef Q_OS_UNIX
        {"a read-only folder", path("locked/site.ornak"), true},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWindow w;
        w.child<QPushButton>("NC_btn")->click();
        QCoreApplication::processEvents();
        // The old bytes are written before the folder is locked below. The case whose target is
        // itself a folder has nothing to write.
        if (!QFileInfo(c.target).isDir()) {
            writeFile(c.target, "old bytes");
        }
        const std::string old = contents(c.target);
        const Document before = documentOf(w);
        BoxAnswers boxes;
        bool saved = true;
#ifdef Q_OS_UNIX
        // Root is not held back by folder permissions, so when the tests run as root the save is
        // made as another user. An ordinary user is stopped by the mode alone and stays as is.
        const uid_t was = geteuid();
        if (c.asNobody) {
            ASSERT_EQ(chmod(path("locked").toLocal8Bit().constData(), 0555), 0);
            // Lets the other user pass through the temporary folder. Otherwise the save would fail
            // on the way to the locked folder and not because of it.
            ASSERT_EQ(chmod(m_dir.path().toLocal8Bit().constData(), 0755), 0);
            if (was == 0) {
                const passwd* nobody = getpwnam("nobody");
                ASSERT_NE(nobody, nullptr);
                // Only the effective user changes. The real one stays root, which is what allows
                // the switch back after the save.
                ASSERT_EQ(seteuid(nobody->pw_uid), 0);
            }
        }
        saved = session(w).saveAs(c.target);
        if (c.asNobody && was == 0) {
            ASSERT_EQ(seteuid(was), 0);
        }
        // Makes the folder writable again so that the fixture can delete it with its content. This
        // comes after the return to the first user, who owns the folder.
        chmod(path("locked").toLocal8Bit().constData(), 0755);
#else
        saved = session(w).saveAs(c.target);
#endif
        EXPECT_FALSE(saved);
        ASSERT_EQ(boxes.seen().size(), 1u);
        EXPECT_EQ(boxes.seen()[0].title, "ORNAK-01");
        EXPECT_FALSE(boxes.seen()[0].informative.isEmpty());
        EXPECT_EQ(contents(c.target), old);
        EXPECT_TRUE(documentOf(w) == before);
        EXPECT_TRUE(w.window.isWindowModified());
        // A target that could not be written is not taken as the window's file, so a later Save
        // does not go to it.
        EXPECT_TRUE(session(w).filePath().isEmpty());
    }
}

// The mark depends on comparing content with the last saved state, not on whether anything was
// touched. Without a file, the placeholder is in the caption only while there are changes; with a
// file it stays there and only isWindowModified() tells.
TEST_F(WindowFiles, TheCaptionAndItsMarkFollowTheContent) {
    FreshWindow w;
    EXPECT_EQ(w.window.windowTitle().toStdString(), kCaption);
    EXPECT_FALSE(w.window.isWindowModified());
    w.row(1)->control(RowControl::Nc)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.window.windowTitle().toStdString(), std::string(kCaption) + "[*]");
    EXPECT_TRUE(w.window.isWindowModified());
    w.window.undoHistory().undo();
    EXPECT_EQ(w.window.windowTitle().toStdString(), kCaption);
    EXPECT_FALSE(w.window.isWindowModified());

    // This click replaces the undone step in the history, so the history now starts with the point
    // count. The file is saved just after it, with 32 points.
    w.child<QRadioButton>("OptNoInput32")->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(session(w).saveAs(path("site.ornak")));
    EXPECT_EQ(w.window.windowTitle().toStdString(), std::string(kCaption) + " - site.ornak[*]");
    EXPECT_FALSE(w.window.isWindowModified());
    w.row(5)->control(RowControl::Nc)->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.window.isWindowModified());
    // Changed back by hand: the window equals its file again.
    w.row(5)->control(RowControl::No)->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.window.isWindowModified());
    // Undo past the save marks it again; redo clears it.
    w.window.undoHistory().undo();
    EXPECT_TRUE(w.window.isWindowModified());
    w.window.undoHistory().redo();
    EXPECT_FALSE(w.window.isWindowModified());
    // The history holds the point count, then NC, then NO on row 5. Three undos lead from NO to
    // NC, then to the saved state, then to the state before the point count, which differs from
    // the file.
    w.window.undoHistory().undo();
    w.window.undoHistory().undo();
    w.window.undoHistory().undo();
    EXPECT_TRUE(w.window.isWindowModified());  // before the point count: not the file's state
}

// The four triggers of "Save changes?" and what each does once it may go on.
struct Trigger {
    const char* name;
    std::function<void(FreshWindow&)> run;
    // Whether the trigger went on: the window closed, or its content replaced.
    std::function<bool(FreshWindow&)> wentOn;
};

// Four triggers with three answers make twelve passes, each in a new window with one unsaved edit.
// Cancel must stop the trigger and keep the edit, Discard must go on without writing a file, and
// Save must write the edit first and then go on.
TEST_F(WindowFiles, SaveChangesAsksOnEachTriggerAndEachAnswerDoesWhatItSays) {
    const QString other = path("other.ornak");
    writeFile(other, sample());
    // Tells that the sample was loaded by its 24 points. This works because a new window does not
    // start with 24 selected, as the Cancel passes confirm.
    const auto replacedBySample = [](FreshWindow& w) {
        return w.child<QRadioButton>("OptNoInput24")->isChecked();
    };
    const std::vector<Trigger> triggers = {
        {"closing", [](FreshWindow& w) { w.window.close(); },
         [](FreshWindow& w) { return !w.window.isVisible(); }},
        {"New", [](FreshWindow& w) { w.child<QAction>("mnuNew")->trigger(); },
         [](FreshWindow& w) { return !w.row(1)->control(RowControl::Nc)->isChecked(); }},
        {"Open...", [](FreshWindow& w) { w.child<QAction>("mnuOpen")->trigger(); },
         replacedBySample},
        {"a recent file",
         [](FreshWindow& w) {
             // The menu is never really shown here, so its signal is sent by hand to have the
             // entries brought up to date. Entry 0 is the file each pass adds to the recent files.
             auto* recent = w.child<QMenu>("mnuRecentFiles");
             emit recent->aboutToShow();
             recent->actions().at(0)->trigger();
         },
         replacedBySample},
    };
    for (const Trigger& trigger : triggers) {
        for (const char* answer : {"Cancel", "Discard", "Save"}) {
            SCOPED_TRACE(std::string(trigger.name) + " / " + answer);
            const QString saveTo = path(QStringLiteral("saved.ornak"));
            // The path is the same in all passes, so a file left by an earlier Save would break
            // the check that Cancel and Discard write nothing.
            QFile::remove(saveTo);
            FreshWindow w;
            // The closing trigger is judged by visibility, so the window has to be visible
            // beforehand.
            w.window.show();
            session(w).recentFiles().add(other.toStdString());
            // Opening and saving need different answers, since one pass can use both: Save on the
            // prompt, then Open. The captured paths are declared before the window and so outlive
            // it.
            session(w).setFileChooser([&](DocumentSession::Choice choice) {
                return choice == DocumentSession::Choice::Open ? other : saveTo;
            });
            w.row(1)->control(RowControl::Nc)->click();
            QCoreApplication::processEvents();
            // Taken before the trigger runs, because New, Open and a recent file replace the
            // content. The saved file must hold this edit, not what the window shows afterwards.
            const Document edited = documentOf(w);
            BoxAnswers boxes({QString::fromLatin1(answer)});
            trigger.run(w);
            ASSERT_GE(boxes.seen().size(), 1u);
            EXPECT_EQ(boxes.seen()[0].text, "Save changes?");
            EXPECT_EQ(boxes.seen()[0].title, "ORNAK-01");
            const bool cancelled = std::string(answer) == "Cancel";
            EXPECT_EQ(trigger.wentOn(w), !cancelled);
            if (cancelled) {
                EXPECT_TRUE(documentOf(w) == edited);
                EXPECT_TRUE(w.window.isWindowModified());
            }
            if (std::string(answer) == "Save") {
                EXPECT_EQ(contents(saveTo), writeConfigFile(edited));
            } else {
                EXPECT_FALSE(QFile::exists(saveTo));
            }
        }
    }
}

TEST_F(WindowFiles, AFailedSaveFromThePromptKeepsTheWindowOpen) {
    // A folder with the name the dialog will return makes the save fail. The name already has the
    // extension, so it is used unchanged.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("folder.ornak")));
    FreshWindow w;
    w.window.show();
    answerDialogsWith(w, path("folder.ornak"));
    w.row(1)->control(RowControl::Nc)->click();
    QCoreApplication::processEvents();
    BoxAnswers boxes({QStringLiteral("Save")});
    // close() returns false when the window refuses to close. A failed save must count as a Cancel
    // here, or the edit would be lost.
    EXPECT_FALSE(w.window.close());
    EXPECT_TRUE(w.window.isVisible());
    EXPECT_EQ(boxes.seen().size(), 2u);  // the prompt, then why the save failed
    EXPECT_TRUE(w.window.isWindowModified());
}

TEST_F(WindowFiles, RecentFilesListTheNewestFirstAndGreyOutMissingOnes) {
    FreshWindow w;
    // Nine files are opened but the list holds eight, so the oldest, site-1, drops out. Entry 0 is
    // then site-9, entry 1 site-8 and entry 7 site-2.
    for (int k = 1; k <= 9; ++k) {
        writeFile(path(QStringLiteral("site-%1.ornak").arg(k)), sample());
        ASSERT_TRUE(session(w).open(path(QStringLiteral("site-%1.ornak").arg(k))));
    }
    // Removed after it was opened but before the menu is refreshed. The entry stays in the list at
    // index 1 and is only disabled.
    QFile::remove(path("site-8.ornak"));
    auto* recent = w.child<QMenu>("mnuRecentFiles");
    emit recent->aboutToShow();
    const QList<QAction*> items = recent->actions();
    ASSERT_EQ(items.size(), 8);
    EXPECT_TRUE(items[0]->text().endsWith(QStringLiteral("site-9.ornak")));
    EXPECT_TRUE(items[7]->text().endsWith(QStringLiteral("site-2.ornak")));
    EXPECT_FALSE(items[1]->isEnabled());
    EXPECT_TRUE(items[2]->isEnabled());
}

TEST_F(WindowFiles, SaveAsAddsTheExtensionAndSaveUsesTheFileOpened) {
    FreshWindow w;
    answerDialogsWith(w, path("plain"));
    w.row(4)->control(RowControl::Bell)->click();
    QCoreApplication::processEvents();
    w.child<QAction>("mnuSave")->trigger();  // no file yet: asks for a name
    EXPECT_EQ(session(w).filePath(), path("plain.ornak"));
    EXPECT_EQ(contents(path("plain.ornak")), writeConfigFile(documentOf(w)));
    // A second edit, so that the next Save has new bytes to write and a file left from the first
    // one would not match.
    w.row(4)->control(RowControl::Buzzer)->click();
    QCoreApplication::processEvents();
    w.child<QAction>("mnuSave")->trigger();
    EXPECT_EQ(contents(path("plain.ornak")), writeConfigFile(documentOf(w)));
    EXPECT_FALSE(w.window.isWindowModified());
}

TEST(WindowMenus, FileAndEditItemsComeBeforeExitWithTheirShortcuts) {
    FreshWindow w;
    QStringList file;
    for (QAction* action : w.child<QMenu>("mnuFile")->actions()) {
        // Turns each entry into one word: a dash for a separator, the menu's own name for a
        // submenu, otherwise the action's name. Order and grouping can then be checked in one
        // comparison.
        file << (action->isSeparator() ? QStringLiteral("-")
                 : action->menu()      ? action->menu()->objectName()
                                       : action->objectName());
    }
    EXPECT_EQ(file, (QStringList{"mnuNew", "mnuOpen", "mnuSave", "mnuSaveAs", "-", "mnuRecentFiles",
                                 "-", "mnuCompareWithFile", "mnuExportReport", "mnuPrint",
                                 "mnuExportInputs", "mnuImportInputs", "-", "mnuExit"}));
    EXPECT_EQ(w.child<QAction>("mnuExit")->text(), "Exit");
    // Standard keys are looked up for the platform in use, so the test expects that platform's
    // shortcuts and not fixed key combinations.
    const std::vector<std::pair<const char*, QKeySequence::StandardKey>> keys = {
        {"mnuNew", QKeySequence::New},   {"mnuOpen", QKeySequence::Open},
        {"mnuSave", QKeySequence::Save}, {"mnuSaveAs", QKeySequence::SaveAs},
        {"mnuUndo", QKeySequence::Undo}, {"mnuRedo", QKeySequence::Redo}};
    for (const auto& [name, key] : keys) {
        EXPECT_EQ(w.child<QAction>(name)->shortcut(), QKeySequence(key)) << name;
    }
}

// --- Undo and redo ----------------------------------------------------------------------------

Bytes readReply(std::uint8_t pointCount) {
    // Data bytes are numbered from 1, hence the "- 1": byte 44 is at index 43 and byte 1 at index
    // 0. The four low bits set in 0x0F are the ones that make inputs 5 to 8 read NC.
    ReadData data = defaultReadData();
    data[44 - 1] = pointCount;
    data[1 - 1] = 0x0F;  // inputs 5 to 8 read NC
    // The reply is put together in the order it arrives: three leading bytes, the whole data
    // block, one closing byte.
    Bytes reply{0x01, 0x20, 0x71};
    reply.insert(reply.end(), data.begin(), data.end());
    reply.push_back(0x00);
    return reply;
}

// For each action, one undo must bring back the exact document and controls, one redo the result,
// and further undos must end at the default document with nothing left. An action recorded as two
// steps would fail at the first undo.
TEST(WindowUndo, EachKindOfChangeIsOneStepThatUndoAndRedoTakeExactly) {
    struct Action {
        const char* name;
        std::function<void(FreshWindow&)> run;
    };
    const std::vector<Action> actions = {
        {"a click on a row",
         [](FreshWindow& w) { w.row(3)->control(RowControl::Indicator)->click(); }},
        {"a list selection", [](FreshWindow& w) { w.window.delayList(7)->setCurrentIndex(5); }},
        {"typed text in a list",
         [](FreshWindow& w) { typeInto(w.window.delayList(7)->lineEdit(), "9.9"); }},
        {"a typed address",
         [](FreshWindow& w) { typeInto(w.child<QLineEdit>("TextAddrNew"), "42"); }},
        {"a bulk button", [](FreshWindow& w) { w.child<QPushButton>("indicator_btn")->click(); }},
        {"Both(Non) over indicator rows",
         [](FreshWindow& w) {
             w.child<QPushButton>("bothnon_btn")->click();  // enables sounder pairs only
         }},
        {"ChangeAll", [](FreshWindow& w) { w.child<QPushButton>("TimeAllChange")->click(); }},
        {"a time box", [](FreshWindow& w) { w.child<QCheckBox>("CheckRingback")->click(); }},
        {"a point count with its tabs",
         [](FreshWindow& w) { w.child<QRadioButton>("OptNoInput56")->click(); }},
        {"a read from the panel",
         [](FreshWindow& w) {
             // Closes the message boxes of the read for as long as this action runs. The reply is
             // handed over only after the read has been triggered, and the wait ends when the
             // window shows its 48 points.
             MessageBoxCloser closer;
             w.child<QAction>("mnuUpload")->trigger();
             w.port.deliver(readReply(48));
             ASSERT_TRUE(
                 waitUntil([&] { return w.child<QRadioButton>("OptNoInput48")->isChecked(); }));
         }},
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(action.name);
        FreshWindow w;
        // First steps, so that undo has somewhere to go past the action: a click, and what the
        // action needs to show its effect.
        w.row(1)->control(RowControl::Nc)->click();
        // Counts the steps made before the action, so that the last loop knows how many undos lead
        // back to the start. Each preparation below must add one.
        int steps = 1;
        if (std::string(action.name) == "Both(Non) over indicator rows") {
            w.child<QPushButton>("indicator_btn")->click();
            ++steps;
        }
        if (std::string(action.name) == "ChangeAll") {
            w.child<QComboBox>("cbbFaultDelayTime")->setCurrentIndex(3);
            ++steps;
        }
        QCoreApplication::processEvents();
        const Document before = documentOf(w);
        // A second window set to the same document serves as the reference for the controls, to
        // show that undo restores what is displayed as well as the data.
        FreshWindow beforeWindow;
        beforeWindow.window.configControls().restore(before);

        action.run(w);
        QCoreApplication::processEvents();
        const Document after = documentOf(w);
        // Without a change, the undo and redo checks below would prove nothing.
        ASSERT_TRUE(after != before);
        EditorUndo& history = w.window.undoHistory();
        history.undo();
        EXPECT_TRUE(documentOf(w) == before) << "one undo takes the whole action back";
        expectSameControls(w.window, beforeWindow.window);
        history.redo();
        EXPECT_TRUE(documentOf(w) == after);
        // Runs steps + 1 times, once for the redone action and once for each step before it. A
        // plain row click has one step before it and takes two undos; the bulk case with its
        // indicator preparation takes three.
        for (int step = 0; step <= steps; ++step) {
            history.undo();
        }
        EXPECT_TRUE(documentOf(w) == Document{});
        EXPECT_FALSE(history.canUndo());
    }
}

TEST(WindowUndo, TheEditMenuNamesTheStepAndEditsOfOneListMerge) {
    FreshWindow w;
    QAction* undo = w.child<QAction>("mnuUndo");
    QAction* redo = w.child<QAction>("mnuRedo");
    EXPECT_EQ(undo->text(), "Undo");
    EXPECT_FALSE(undo->isEnabled());
    w.row(5)->control(RowControl::Nc)->click();
    // Read straight after the click with no events processed in between, so the step has to be
    // recorded and named during the click itself.
    EXPECT_EQ(undo->text(), "Undo INPUT 5 Contact");
    w.child<QPushButton>("NC_btn")->click();
    EXPECT_EQ(undo->text(), "Undo NC(all)");
    // Three choices in one list are one step; a click elsewhere starts the next.
    for (int index : {2, 4, 6}) {
        w.window.delayList(9)->setCurrentIndex(index);
    }
    EXPECT_EQ(undo->text(), "Undo INPUT 9 Delay");
    undo->trigger();
    // One undo skips the choices at indexes 2 and 4 as well and returns to the delay from before
    // the first, since the three were merged. The NC step beneath is untouched and is next in
    // line.
    EXPECT_EQ(w.window.model().config().input(9).delay, 0);
    EXPECT_EQ(undo->text(), "Undo NC(all)");
    EXPECT_EQ(redo->text(), "Redo INPUT 9 Delay");
    EXPECT_EQ(w.window.undoHistory().stack().undoLimit(), EditorUndo::kUndoLimit);
}

TEST(WindowUndo, OpeningAFileOrNewStartsANewHistory) {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/site.ornak");
    writeFile(file, sample());
    FreshWindow w;
    w.row(1)->control(RowControl::Nc)->click();
    QCoreApplication::processEvents();
    // One answer for each prompt to come: the first edit is given up by the open, the second by
    // the new document.
    BoxAnswers boxes({QStringLiteral("Discard"), QStringLiteral("Discard")});
    ASSERT_TRUE(w.window.session().open(file));
    EXPECT_FALSE(w.window.undoHistory().canUndo());
    EXPECT_FALSE(w.child<QAction>("mnuUndo")->isEnabled());
    // Gives the new history a step of its own, so that clearing it again can be seen, and leaves
    // the opened file modified so that New asks.
    w.row(3)->control(RowControl::Nc)->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.child<QAction>("mnuUndo")->isEnabled());
    ASSERT_TRUE(w.window.session().newDocument());
    EXPECT_FALSE(w.window.undoHistory().canUndo());
    EXPECT_TRUE(documentOf(w) == Document{});
    // New also lets go of the opened file: its name is gone from the caption, and so is the
    // placeholder.
    EXPECT_EQ(w.window.windowTitle().toStdString(), kCaption);
}

}  // namespace
}  // namespace ornak::testing
