// The window's commissioning commands over the scripted port: comparisons with a file and with a
// panel's reply in the differences window and taking their values, the report on a printer, the
// inputs as CSV (round trip and refused imports that change nothing), and the stored
// "Verify After Write".

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <string>

#include "document/config_file.h"
#include "document/fingerprint.h"
#include "message_boxes.h"
#include "pdf_reader.h"
#include "protocol/unpack.h"
#include "ui/commissioning/commissioning_commands.h"
#include "ui/commissioning/inputs_csv_commands.h"
#include "window_fixture.h"

namespace ornak::testing {
namespace {

// Each row of the differences table: input, setting, window, other.
std::vector<std::array<QString, 4>> tableRows(const QTableWidget* table) {
    // An item is dereferenced for each of the four columns, so the table must hold an item in
    // every cell, also where the text is empty, as in the input column of a panel-wide setting.
    std::vector<std::array<QString, 4>> rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        rows.push_back({table->item(r, 0)->text(), table->item(r, 1)->text(),
                        table->item(r, 2)->text(), table->item(r, 3)->text()});
    }
    return rows;
}

// Every row's settings and enabled states, and the delays: what an import may change.
std::vector<InputRowState> rowStates(const frmMainConfig& window) {
    // Inputs count from 1, so element n - 1 holds the state of input n. Two windows, or one window
    // before and after a command, can then be compared with a single ==.
    std::vector<InputRowState> states;
    for (int n = 1; n <= kInputCount; ++n) {
        states.push_back(window.inputRow(n)->state());
    }
    return states;
}

// The window lives in the base class, so it exists before these members and is destroyed after
// them. The chooser installed in SetUp reads m_chosen through this, so it may only run while the
// test itself runs.
class CommissioningWindowTest : public WindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The same path answers requests to open and to save, whatever the arguments say. It is
        // looked up at the moment of the call, so a test sets m_chosen just before it triggers a
        // command.
        window.setFileChooser(
            [this](QWidget*, FileUse, const QString&, const QString&) { return m_chosen; });
    }

    // The file is closed when the local QFile goes out of scope, so the bytes are on disk before a
    // command opens the path. A second call with the same name replaces the earlier content, which
    // the loops over bad files rely on.
    QString writeFile(const QString& name, const std::string& bytes) const {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }
    // The action is found by its object name and runs as if chosen from the menu. A failed ASSERT
    // leaves only this helper, not the calling test.
    void trigger(const char* action) {
        QAction* item = window.findChild<QAction*>(QLatin1String(action));
        ASSERT_NE(item, nullptr) << action;
        item->trigger();
    }
    // Goes the whole way a user would: the configuration is written as a real file, the chooser
    // returns its path, and the menu action reads it back.
    void compareWith(const PanelConfig& config) {
        m_chosen = writeFile("other.ornak", writeConfigFile(documentFor(config)));
        trigger("mnuCompareWithFile");
    }
    // Null while no differences window exists. Ask again after a step that may close the window
    // instead of keeping the pointer.
    DifferencesWindow* differencesShown() const {
        return window.commissioning().differencesWindow();
    }

    QTemporaryDir m_dir;
    QString m_chosen;
    MessageBoxCloser m_boxes;
};

TEST_F(CommissioningWindowTest, ComparedFileListsEachDifferenceAndItsValuesCanBeTaken) {
    PanelConfig other;
    other.pointCount = 24;
    other.input(3).inputType = InputType::NC;
    // A delay is held as a step, not in seconds: step 6 is shown as 1.2 s, so one step is 0.2 s.
    other.input(5).delay = 6;
    other.input(17).faultIndicator = FaultIndicator::Indicator;
    compareWith(other);

    DifferencesWindow* shown = differencesShown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectName(), "frmDifferences");
    // The order is part of the check: settings of the whole panel come first with an empty input
    // column, then the inputs by number. Input 17 is listed although the window itself is still at
    // 16 points.
    const std::vector<std::array<QString, 4>> expected = {
        {"", "Point count", "16", "24"},
        {"3", "Contact", "NO", "NC"},
        {"5", "Delay", "0 s", "1.2 s"},
        {"17", "Mode", "ALARM", "INDICATOR"},
    };
    EXPECT_EQ(tableRows(shown->table()), expected);
    const QString fingerprints = shown->findChild<QLabel*>("lblFingerprints")->text();
    EXPECT_TRUE(
        fingerprints.contains(QString::fromStdString(fingerprintOf(window.configSnapshot()).text)));
    EXPECT_TRUE(fingerprints.contains(QString::fromStdString(fingerprintOf(other).text)));
    // Comparing changed nothing.
    EXPECT_EQ(window.configSnapshot(), PanelConfig{});

    // Taking the values must bring over all four differences at once, so the whole snapshot is
    // compared with the file's configuration afterwards.
    shown->takeButton()->click();
    EXPECT_EQ(window.configSnapshot(), other);
    // The reaction of the point count ran: the tab of inputs 17 to 24 can be opened.
    EXPECT_TRUE(tabs()->isTabEnabled(1));
    // No event loop is running here, so a deletion requested with deleteLater stays pending until
    // it is sent explicitly. The pointer in shown must not be used after this line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(differencesShown(), nullptr);
    EXPECT_TRUE(m_boxes.seen().empty());
}

TEST_F(CommissioningWindowTest, EqualFileShowsNoDifferencesAndNoConfigurationHasNoFingerprint) {
    PanelConfig same;
    compareWith(same);
    ASSERT_NE(differencesShown(), nullptr);
    // isHidden() tells whether the widget itself was hidden, whether or not its window is on the
    // screen at the moment, which isVisible() would mix in.
    EXPECT_FALSE(differencesShown()->findChild<QLabel*>("lblNoDifferences")->isHidden());
    EXPECT_TRUE(differencesShown()->table()->isHidden());
    differencesShown()->close();

    PanelConfig unwritable;
    // A negative delay can be stored in a file but has no fingerprint. The comparison must still
    // open, give the reason after "none: ", and list the one setting that differs.
    unwritable.input(2).delay = -1;
    compareWith(unwritable);
    ASSERT_NE(differencesShown(), nullptr);
    EXPECT_TRUE(differencesShown()
                    ->findChild<QLabel*>("lblFingerprints")
                    ->text()
                    .contains("File fingerprint: none: "));
    EXPECT_EQ(tableRows(differencesShown()->table()).size(), 1u);
}

TEST_F(CommissioningWindowTest, RefusedFileIsNamedInABoxAndShowsNoDifferences) {
    // Three stages of refusal: valid JSON with the wrong format, JSON that breaks off, and no
    // content at all.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"not a configuration", "{\"format\": \"something else\"}"},
        {"broken JSON", "{\"format\": "},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list of seen boxes grows over the whole test, so each case checks that exactly one
        // was added to the count before it.
        const std::size_t before = m_boxes.seen().size();
        m_chosen = writeFile("bad.ornak", c.bytes);
        // Called directly instead of through the menu, because only the direct call returns
        // whether the comparison took place.
        EXPECT_FALSE(window.commissioning().compareWithFile(m_chosen));
        ASSERT_EQ(m_boxes.seen().size(), before + 1);
        EXPECT_EQ(m_boxes.seen().back().title, "ORNAK-01");
        EXPECT_EQ(m_boxes.seen().back().icon, QMessageBox::Critical);
        EXPECT_FALSE(m_boxes.seen().back().informative.isEmpty());
        EXPECT_EQ(differencesShown(), nullptr);
    }
    m_chosen = m_dir.filePath("missing.ornak");
    EXPECT_FALSE(window.commissioning().compareWithFile(m_chosen));
    EXPECT_EQ(differencesShown(), nullptr);
}

TEST_F(CommissioningWindowTest, PanelReplyIsComparedAsAReadWouldApplyItAndTakenAsARead) {
    ReadData reply = defaultReadData();
    reply[44 - 1] = 24;  // points
    // The expected table below has no row for the flashing rate: a value that a read would skip
    // must not be reported as a difference either.
    reply[43 - 1] = 99;  // a flashing rate no option offers: a read leaves the window's rate
    LinkOutcome compared;
    compared.command = LinkCommand::Compare;
    compared.reply = ReadReply{0x07, reply};
    // The outcome is handed to the window as if the link had finished, so no bytes pass through
    // the scripted port.
    window.report(compared);
    ASSERT_NE(differencesShown(), nullptr);
    const std::vector<std::array<QString, 4>> expected = {
        {"", "Point count", "16", "24"},
        {"", "Current address", "1", "7"},
    };
    EXPECT_EQ(tableRows(differencesShown()->table()), expected);
    EXPECT_EQ(window.configSnapshot(), PanelConfig{});

    differencesShown()->takeButton()->click();
    // A second window that applies the same reply as an ordinary read supplies the expected
    // result, so taking the values cannot drift from what a read does.
    FreshWindow read;
    read.window.applyRead(0x07, reply);
    EXPECT_EQ(window.configSnapshot(), read.window.configSnapshot());
    EXPECT_EQ(window.configSnapshot().pointCount, 24);
}

// The window holds a bell under BOTH, as a file may; the panel replies with the very block the
// window writes. Both sides show one fingerprint, though a read would change that row.
TEST_F(CommissioningWindowTest, PanelHoldingTheWindowsBlockShowsTheWindowsFingerprint) {
    Document held;
    held.config.input(1).outputBoth = OutputBoth::Both;
    held.config.input(1).outputType = OutputType::Bell;
    window.model().open(held);
    // value() throws if the configuration cannot be written as a block, so the test stops here
    // instead of comparing an empty reply.
    const ConfigBlock block = blockToWrite(window.configSnapshot()).block.value();
    ReadData reply{};
    // The reply has no place for B46. B1 to B45 land in R1 to R45, then block index 46, which is
    // B47, goes to reply index 45, which is R46. The 66 bytes end at R111, and whatever follows
    // stays 0.
    std::copy_n(block.begin(), 45, reply.begin());            // B1 to B45
    std::copy_n(block.begin() + 46, 66, reply.begin() + 45);  // B47 to B112, after B46
    LinkOutcome compared;
    compared.command = LinkCommand::Compare;
    compared.reply = ReadReply{0x01, reply};
    window.report(compared);
    ASSERT_NE(differencesShown(), nullptr);
    EXPECT_EQ(differencesShown()->table()->rowCount(), 0);
    const QString print = QString::fromStdString(fingerprintOf(window.configSnapshot()).text);
    const QString fingerprints = differencesShown()->findChild<QLabel*>("lblFingerprints")->text();
    // One label shows both fingerprints, so the same text must appear twice, once for the window
    // and once for the panel.
    EXPECT_EQ(fingerprints.count(print), 2) << fingerprints.toStdString();
}

TEST_F(CommissioningWindowTest, PrintedReportNamesTheFingerprintAddressAndLastVerifiedWrite) {
    // The window was already built by the fixture, so these values are found only if the report
    // reads the store when it is printed.
    fresh.store.setValue("Report", "Site", "North Pump Station");
    fresh.store.setValue("Report", "Engineer", "A. Engineer");
    window.setCurrentAddressText("42");
    LinkOutcome verified;
    verified.command = LinkCommand::VerifiedWrite;
    verified.kind = OutcomeKind::Verified;
    // Taken after the address was changed, so that the recorded verification belongs to the
    // configuration that is about to be printed.
    verified.fingerprint = fingerprintOf(window.configSnapshot()).text;
    window.commissioning().verifyRecord().record(verified);

    const QString pdf = m_dir.filePath("printed.pdf");
    // Stands in for the printer dialog: output goes to a PDF whose text can be searched, and
    // returning true lets the printing go on.
    window.commissioning().setPrinterChooser([&pdf](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    trigger("mnuPrint");
    EXPECT_TRUE(m_boxes.seen().empty());
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QString::fromStdString(fingerprintOf(window.configSnapshot()).text)));
    EXPECT_TRUE(text.contains("North Pump Station"));
    EXPECT_TRUE(text.contains("42"));
    EXPECT_TRUE(text.contains("not saved"));
    EXPECT_TRUE(text.contains("read back and verified")) << text.toStdString();
}

TEST_F(CommissioningWindowTest, ExportedInputsImportIntoAFreshWindowAlike) {
    row(2)->set(InputType::NC);
    row(4)->set(FaultIndicator::Indicator);
    row(7)->set(OutputType::Bell);
    row(7)->set(OutputBoth::Both);
    row(60)->set(FaultType::Auto);
    delay(9)->setCurrentIndex(6);
    // Index -1 leaves the list without a selection. This state must survive the round trip too,
    // not turn into the first entry.
    delay(10)->setCurrentIndex(-1);
    m_chosen = m_dir.filePath("inputs");
    trigger("mnuExportInputs");
    m_chosen += ".csv";  // added when the name has none
    ASSERT_TRUE(QFile::exists(m_chosen));

    FreshWindow other;
    // An empty string means the import succeeded; otherwise the text gives the reason.
    EXPECT_EQ(other.window.inputsCsv().importFrom(m_chosen), QString());
    // Only the inputs are compared, as the file carries no panel-wide settings. Input 60 lies
    // beyond the 16 points in use and is still exported.
    EXPECT_EQ(other.window.configSnapshot().inputs, window.configSnapshot().inputs);
    EXPECT_EQ(rowStates(other.window), rowStates(window));
    EXPECT_TRUE(m_boxes.seen().empty());
}

TEST_F(CommissioningWindowTest, RefusedImportNamesLineAndColumnAndChangesNothing) {
    row(3)->set(InputType::NC);
    delay(5)->setCurrentIndex(2);
    const PanelConfig before = window.configSnapshot();
    const std::vector<InputRowState> statesBefore = rowStates(window);

    std::string good = "input,contact,reset,sounder,use,mode,delay\r\n";
    for (int n = 1; n <= kInputCount; ++n) {
        good += std::to_string(n) + ",NC,AUTO,BELL,SINGLE,ALARM,2.4\r\n";
    }
    // Replaces the first match only. "5,NC,AUTO" also occurs within the lines of inputs 15 and 25,
    // but input 5 comes first. The text must occur in the good file, or replace() throws.
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string bytes = good;
        bytes.replace(bytes.find(from), from.size(), to);
        return bytes;
    };
    const struct {
        const char* name;
        std::string bytes;
        const char* where;
    } cases[] = {
        {"an unknown word", replaced("5,NC,AUTO", "5,NC,AUTOMATIC"), "line 6, column 3"},
        {"a delay the list lacks",
         replaced("9,NC,AUTO,BELL,SINGLE,ALARM,2.4", "9,NC,AUTO,BELL,SINGLE,ALARM,2.5"),
         "line 10, column 7"},
        {"a missing input", replaced("64,NC,AUTO,BELL,SINGLE,ALARM,2.4\r\n", ""), "line"},
        {"an extra field",
         replaced("2,NC,AUTO,BELL,SINGLE,ALARM,2.4", "2,NC,AUTO,BELL,SINGLE,ALARM,2.4,x"),
         "line 3, column 8"},
        {"a wrong header", replaced("contact", "kontakt"), "line 1, column 2"},
        {"nothing", "", "line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t boxes = m_boxes.seen().size();
        m_chosen = writeFile("refused.csv", c.bytes);
        trigger("mnuImportInputs");
        ASSERT_EQ(m_boxes.seen().size(), boxes + 1);
        EXPECT_EQ(m_boxes.seen().back().title, "ORNAK-01");
        EXPECT_TRUE(m_boxes.seen().back().informative.contains(c.where))
            << m_boxes.seen().back().informative.toStdString();
        // Both checks are needed: the snapshot covers the stored values, the row states also cover
        // which controls are enabled.
        EXPECT_EQ(window.configSnapshot(), before);
        EXPECT_EQ(rowStates(window), statesBefore);
    }
    // The good file itself is taken whole.
    m_chosen = writeFile("good.csv", good);
    trigger("mnuImportInputs");
    // The file's 2.4 seconds become step 12 at 0.2 s each. Inputs 64 and 1 together show that the
    // last and the first line were applied.
    EXPECT_EQ(window.configSnapshot().input(64).delay, 12);
    EXPECT_EQ(window.configSnapshot().input(1).inputType, InputType::NC);
}

TEST_F(CommissioningWindowTest, VerifyAfterWriteIsOffByDefaultAndStoredPerUser) {
    QAction* verify = window.findChild<QAction*>("mnuVerifyAfterWrite");
    ASSERT_NE(verify, nullptr);
    EXPECT_TRUE(verify->isCheckable());
    EXPECT_FALSE(verify->isChecked());
    verify->trigger();
    EXPECT_EQ(fresh.store.value("Setting", "Verify After Write"), std::optional<std::string>("1"));
    // A second window over the same store starts with the option ticked, which shows that the
    // value is read at start-up and not merely kept by the first window.
    frmMainConfig again(port, fresh.store);
    EXPECT_TRUE(again.findChild<QAction*>("mnuVerifyAfterWrite")->isChecked());
    // Switching off writes "0" instead of removing the entry.
    verify->trigger();
    EXPECT_EQ(fresh.store.value("Setting", "Verify After Write"), std::optional<std::string>("0"));
}

}  // namespace
}  // namespace ornak::testing
