// Verified writes and comparisons of the whole editor against the emulated panel, on the real
// serial adapter: a write read back and verified, a panel that stores something else than it
// was sent (--store-altered) failing the verification with the settings that differ, and the
// differences window for the panel and for a file with their values taken.

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

#include "document/config_file.h"
#include "document/fingerprint.h"
#include "editor_rig.h"
#include "ui/commissioning/commissioning_commands.h"

namespace ornak {
namespace {

// Drives the editor window against the emulated panel to check what happens after a write: the
// verifying read-back, and the comparison with the panel or a file. The window opens before any
// panel runs, and each test then starts its own panel with the options it needs. Results arrive
// through the event loop, so the tests wait for a message box or a differences window before they
// look at anything. The configuration shown is copied before a step, which lets a test prove
// whether that step changed it.
class CommissioningAgainstPanelTest : public test::EditorRig {
protected:
    void SetUp() override {
        // A fatal failure inside a called function only leaves that function. The macro makes this
        // one return too, so the editor is not opened on a rig that failed to set up.
        ASSERT_NO_FATAL_FAILURE(EditorRig::SetUp());
        ASSERT_NO_FATAL_FAILURE(openEditor());
    }

    // Returns null when no window appears in time, so callers must assert on the result before
    // using it.
    DifferencesWindow* awaitDifferences() const {
        testing::waitUntil([this] { return differences() != nullptr; }, kReadWaitMs);
        return differences();
    }
    DifferencesWindow* differences() const { return m_window->commissioning().differencesWindow(); }
    // Copies the texts into plain values that can be compared at once: input number, setting, the
    // window's value, the other side's value. The first four cells of each row must hold an item,
    // because item() returns null for a cell without one.
    static std::vector<std::array<QString, 4>> rows(const QTableWidget* table) {
        std::vector<std::array<QString, 4>> result;
        for (int r = 0; r < table->rowCount(); ++r) {
            result.push_back({table->item(r, 0)->text(), table->item(r, 1)->text(),
                              table->item(r, 2)->text(), table->item(r, 3)->text()});
        }
        return result;
    }
};

TEST_F(CommissioningAgainstPanelTest, VerifiedWriteIsReadBackAndReportedWithItsFingerprint) {
    startPanel();
    click("NC_btn");
    // The list shows delays with the locale's decimal separator, so a literal 1.2 would not be
    // found where that is a comma.
    choose("ComboT3", QStringLiteral("1.2").replace(QLatin1Char('.'), QLocale().decimalPoint()));
    const PanelConfig work = shown();
    menu("mnuVerifyAfterWrite");
    write();
    const QString fingerprint = QString::fromStdString(fingerprintOf(work).text);
    // The box comes only after the read-back, so the time allowed covers the write and the read
    // together.
    ASSERT_TRUE(
        awaitBox(0, kWriteWaitMs + kReadWaitMs, "DOWNLOAD COMPLETED", QMessageBox::Information,
                 QStringLiteral("Read back and verified. Fingerprint %1.").arg(fingerprint)));
    EXPECT_EQ(boxes().size(), 1U);
    EXPECT_EQ(m_panel.log("RX").size(), 4U) << "three write frames and the read request";
    EXPECT_EQ(shown(), work);
    EXPECT_EQ(m_window->link().state(), LinkState::Idle);
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(m_window->commissioning().verifyRecord().last().has_value());
    EXPECT_TRUE(m_window->commissioning().verifyRecord().last()->verified);
}

TEST_F(CommissioningAgainstPanelTest, PanelStoringSomethingElseFailsTheVerifyWithTheDifferences) {
    startPanel({QStringLiteral("--store-altered")});
    const PanelConfig work = shown();
    menu("mnuVerifyAfterWrite");
    write();
    // The altered panel keeps input 1 as NC with delay position 1, shown as 0.2 s, where the
    // window sent NO and 0 s.
    ASSERT_TRUE(awaitBox(0, kWriteWaitMs + kReadWaitMs, "VERIFY FAIL.", QMessageBox::Critical,
                         QStringLiteral("INPUT 1 Contact: written NO, panel NC")));
    EXPECT_TRUE(boxes()[0].informative.contains("INPUT 1 Delay: written 0 s, panel 0.2 s"))
        << boxes()[0].informative.toStdString();
    // Only those two.
    EXPECT_EQ(boxes()[0].informative.count("INPUT "), 2);
    EXPECT_EQ(shown(), work) << "the read-back never changes the window";
    ASSERT_TRUE(m_window->commissioning().verifyRecord().last().has_value());
    EXPECT_FALSE(m_window->commissioning().verifyRecord().last()->verified);
}

TEST_F(CommissioningAgainstPanelTest, PanelAndFileAreComparedAndTheirValuesTaken) {
    startPanel({QStringLiteral("--store-altered")});
    const PanelConfig planned = shown();
    write();  // not verified: the panel now holds input 1 altered
    // The comparison must not start before the write is complete: until then the panel doesn't
    // hold the altered input.
    ASSERT_TRUE(awaitBox(0, kWriteWaitMs, "DOWNLOAD COMPLETED", QMessageBox::Information));

    menu("mnuCompareWithPanel");
    DifferencesWindow* panel = awaitDifferences();
    ASSERT_NE(panel, nullptr);
    const std::vector<std::array<QString, 4>> expected = {
        {"1", "Contact", "NO", "NC"},
        {"1", "Delay", "0 s", "0.2 s"},
    };
    EXPECT_EQ(rows(panel->table()), expected);
    // Comparing alone leaves the window as it was; only the take button below changes it.
    EXPECT_EQ(shown(), planned);
    EXPECT_EQ(boxes().size(), 1U) << "a comparison shows no box of its own";
    panel->takeButton()->click();
    // The row's control and the configuration are checked separately, so neither can lag behind
    // the other.
    EXPECT_EQ(row(1)->inputType(), "NC");
    EXPECT_EQ(shown().input(1).delay, 1);

    // The planned configuration, kept in a file, brings the window back.
    const QString path = m_home.filePath("planned.ornak");
    {
        // The inner scope closes the file, which flushes it to disk before the window reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(writeConfigFile(documentFor(planned))));
    }
    // Stands in for the file dialog, which would otherwise wait for a user.
    m_window->setFileChooser(
        [path](QWidget*, FileUse, const QString&, const QString&) { return path; });
    menu("mnuCompareWithFile");
    DifferencesWindow* file = awaitDifferences();
    ASSERT_NE(file, nullptr);
    // The sides are swapped against the first comparison: the window now holds the panel's NC and
    // 0.2 s, and the file the planned NO and 0 s.
    const std::vector<std::array<QString, 4>> back = {
        {"1", "Contact", "NC", "NO"},
        {"1", "Delay", "0.2 s", "0 s"},
    };
    EXPECT_EQ(rows(file->table()), back);
    file->takeButton()->click();
    EXPECT_EQ(shown(), planned);
}

}  // namespace
}  // namespace ornak
