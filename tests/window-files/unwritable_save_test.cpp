// The window's Save and Save As where the file cannot be written whole: a disk that fills up
// (a small file system of the test's own, as root) and a file size limit that stops the write
// part-way. The user is told which file and why, the old file stays byte for byte, the work
// stays unsaved with its mark, and its recovery copy stays in place.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "box_answers.h"
#include "document/config_file.h"
#include "failing_disk.h"
#include "ui/files/document_session.h"
#include "ui/files/recovery_keeper.h"
#include "window_fixture.h"
#include "window_state.h"

namespace ornak::testing {
namespace {

#ifdef Q_OS_LINUX

void putFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
}

std::string sampleBytes() {
    return contents(QStringLiteral(ORNAK_SOURCE_DIR "/docs/examples/site-a.ornak"));
}

// How the disk fails: full with some bytes left, or a file size limit.
struct Failure {
    const char* name;
    std::int64_t bytesLeft;  // on the small disk; or the size limit when sizeLimit
    bool sizeLimit;
    const char* reason;
};

TEST(UnwritableSave, SaveAndSaveAsTellTheUserAndKeepTheOldFileAndTheWorkUnsaved) {
    SmallDisk disk;
    std::vector<Failure> failures = {{"a size limit part-way", 4096, true, "File too large"}};
    if (disk.unavailable().isEmpty()) {
        failures.push_back({"a full disk with 4 KiB free", 4096, false, "No space left on device"});
        failures.push_back({"a full disk", 0, false, "No space left on device"});
    } else {
        std::cout << "[ SKIPPED  ] the full disk cases: " << disk.unavailable().toStdString()
                  << "\n";
    }
    int n = 0;
    for (const Failure& failure : failures) {
        for (const char* menu : {"mnuSave", "mnuSaveAs"}) {
            SCOPED_TRACE(std::string(failure.name) + " / " + menu);
            const bool saveAs = std::string(menu) == "mnuSaveAs";
            const QString target = disk.path(QStringLiteral("site-%1.ornak").arg(++n));
            FreshWindow w;
            DocumentSession& session = w.window.session();
            session.setFileChooser([target](DocumentSession::Choice) { return target; });
            if (saveAs) {
                putFile(target, sampleBytes());
            } else {
                ASSERT_TRUE(
                    session.open(QStringLiteral(ORNAK_SOURCE_DIR "/docs/examples/site-a.ornak")));
                ASSERT_TRUE(session.saveAs(target));  // Save then goes to the file saved
            }
            const std::string old = contents(target);
            w.child<QPushButton>("NC_btn")->click();
            QCoreApplication::processEvents();
            w.window.recoveryKeeper().keepNow();
            const QString copy = w.window.recoveryKeeper().store().ownPath();
            const std::string kept = contents(copy);
            ASSERT_EQ(kept, writeConfigFile(w.window.configControls().document()));
            const QString caption = w.window.windowTitle();

            std::optional<FileSizeLimit> limit;
            if (failure.sizeLimit) {
                limit.emplace(failure.bytesLeft);
            } else {
                ASSERT_TRUE(disk.fillLeaving(failure.bytesLeft));
            }
            BoxAnswers boxes;
            w.child<QAction>(QLatin1String(menu))->trigger();
            limit.reset();

            ASSERT_EQ(boxes.seen().size(), 1u);
            EXPECT_EQ(boxes.seen()[0].text, "The configuration cannot be saved.");
            EXPECT_EQ(boxes.seen()[0].informative,
                      target + QStringLiteral(": ") + QLatin1String(failure.reason));
            EXPECT_TRUE(contents(target) == old) << "the old file changed";
            EXPECT_TRUE(w.window.isWindowModified());
            EXPECT_EQ(w.window.windowTitle(), caption);
            EXPECT_TRUE(caption.endsWith(QStringLiteral("[*]")));
            EXPECT_EQ(session.filePath(), saveAs ? QString() : target);
            EXPECT_TRUE(contents(copy) == kept) << "the recovery copy changed";
            w.window.recoveryKeeper().discard();
            disk.unfill();
            QFile::remove(target);
        }
    }
}

#endif

}  // namespace
}  // namespace ornak::testing
