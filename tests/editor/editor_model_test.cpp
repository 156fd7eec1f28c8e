// The editor model's user operations: what each one leaves, what it reports as changed and
// under which name, what it refuses, and that undoing and redoing its change give back both
// documents exactly.

#include "editor/editor_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace ornak {
namespace {

// Runs user operations on an EditorModel and checks the document, the reported outcome and the way
// back. Table rows first bring a new model into a starting state, then run one operation, whose
// name, changed rows and effect are compared. The change it reports is then reverted and
// reapplied, and both documents must come back exactly. Refused operations have a table of their
// own, as they must report a reason and an empty change. The last two tests cover what listeners
// are told and the opening of a whole document.
struct Case {
    const char* label;
    std::function<void(EditorModel&)> prepare;  // not part of the operation
    std::function<EditorOutcome(EditorModel&)> operation;
    std::string name;
    // Counts the inputs that really differ, not those the command addressed: Alarm(all) on rows
    // already set to alarm expects 0.
    std::size_t rowsChanged;
    // True for settings outside the rows, such as the times, the point count or the new address.
    bool panelChanged;
    std::function<void(const Document&)> check;
};

// Takes the input number from 1, while editor.rows and editor.delayTexts are indexed from 0: input
// 2 goes with rows[1].
const InputSetting& in(const Document& d, int n) {
    return d.config.input(n);
}

// For cases that start from a new model.
void none(EditorModel&) {}

// clang-format off
const Case kCases[] = {
    {"a click on NC of input 5", none,
     [](EditorModel& m) { return m.clickRowControl(5, RowControl::Nc); },
     "INPUT 5 Contact", 1, false,
     [](const Document& d) { EXPECT_EQ(in(d, 5).inputType, InputType::NC); }},
    {"ticking Indicator resets the row and disables its dependent controls",
     [](EditorModel& m) {
         // Auto and Bell differ from the defaults, so the reset by Indicator becomes visible. On
         // an untouched row the checks for Manual and Buzzer would pass without any reset.
         m.clickRowControl(2, RowControl::Auto);
         m.clickRowControl(2, RowControl::Bell);
     },
     [](EditorModel& m) { return m.clickRowControl(2, RowControl::Indicator); },
     "INPUT 2 Mode", 1, false,
     [](const Document& d) {
         EXPECT_EQ(in(d, 2).faultType, FaultType::Manual);
         EXPECT_EQ(in(d, 2).outputType, OutputType::Buzzer);
         EXPECT_EQ(in(d, 2).faultIndicator, FaultIndicator::Indicator);
         // Position 1 is input 2. All three flags are off, so the row's dependent controls can't
         // be clicked until its mode or use changes.
         EXPECT_EQ(d.editor.rows[1], (RowControls{false, false, false}));
     }},
    {"Both(all) then Bell(all): Bell selected but disabled on every row",
     [](EditorModel& m) { m.bulk(BulkCommand::BothAll); },
     [](EditorModel& m) { return m.bulk(BulkCommand::Bell); },
     "Bell(all)", 64, false,
     [](const Document& d) {
         // A bulk command reaches the sounder choice even on rows where Both has disabled it. A
         // single click on such a control is refused instead, as the refusal test shows for an
         // indicator row.
         EXPECT_EQ(in(d, 64).outputType, OutputType::Bell);
         EXPECT_EQ(in(d, 64).outputBoth, OutputBoth::Both);
         EXPECT_FALSE(d.editor.rows[63].sounderEnabled);
     }},
    {"Both(Non) on indicator rows enables their sounder pair only",
     [](EditorModel& m) { m.bulk(BulkCommand::Indicator); },
     [](EditorModel& m) { return m.bulk(BulkCommand::BothNon); },
     "Both(Non)", 64, false,
     [](const Document& d) { EXPECT_EQ(d.editor.rows[9], (RowControls{false, false, true})); }},
    {"Alarm(all) on alarm rows changes nothing", none,
     [](EditorModel& m) { return m.bulk(BulkCommand::Alarm); },
     "Alarm(all)", 0, false, [](const Document&) {}},
    {"ChangeAll with 1.2 reaches every input, unavailable tabs included",
     [](EditorModel& m) { m.chooseCommonDelay(6); },
     [](EditorModel& m) { return m.changeAll(); },
     "ChangeAll", 64, false,
     [](const Document& d) {
         // Inputs 1 and 64 are the two ends of the range, so a loop that stops early or covers
         // only the tabs in use is caught. Position 6 is the entry 1.2.
         EXPECT_EQ(in(d, 1).delay, 6);
         EXPECT_EQ(in(d, 64).delay, 6);
         // Applying the common delay does not use it up: it stays selected for the next time.
         EXPECT_EQ(d.config.commonDelay, 6);
     }},
    {"ChangeAll with nothing selected leaves every delay without a selection",
     [](EditorModel& m) { m.chooseCommonDelay(-1); },
     [](EditorModel& m) { return m.changeAll(); },
     "ChangeAll", 64, false,
     [](const Document& d) { EXPECT_EQ(in(d, 33).delay, -1); }},
    {"ticking Use Auto Ack. at start keeps 1 selected and enables the label", none,
     [](EditorModel& m) { return m.tickTimeBox(TimeBox::AutoAck, true); },
     "Auto acknowledge", 0, true,
     [](const Document& d) {
         EXPECT_TRUE(d.config.autoAckEnabled);
         // The time is a position in the list, so 0 is its first entry, 1, and not a time of zero.
         EXPECT_EQ(d.config.autoAckTime, 0);
         EXPECT_TRUE(d.editor.secondLabelEnabled);
     }},
    {"clearing Use Ringback empties its list and label, auto acknowledge untouched",
     [](EditorModel& m) {
         // Auto acknowledge gets a time of its own first, so the checks can tell that clearing
         // Ringback leaves the other box alone.
         m.tickTimeBox(TimeBox::AutoAck, true);
         m.chooseTime(TimeBox::AutoAck, 14);
         m.tickTimeBox(TimeBox::Ringback, true);
         m.chooseTime(TimeBox::Ringback, 9);
     },
     [](EditorModel& m) { return m.tickTimeBox(TimeBox::Ringback, false); },
     "Ringback", 0, true,
     [](const Document& d) {
         // -1 is the position for no selection, which the window shows as an empty list.
         EXPECT_EQ(d.config.ringbackTime, -1);
         EXPECT_FALSE(d.editor.minuteLabelEnabled);
         EXPECT_EQ(d.config.autoAckTime, 14);
         EXPECT_TRUE(d.editor.secondLabelEnabled);
     }},
    {"ticking a box again selects nothing",
     [](EditorModel& m) {
         // Ticking and clearing once is what loses the selection. Ticking again does not bring it
         // back, so the time stays at -1, unlike the first tick on a new model, which finds
         // position 0.
         m.tickTimeBox(TimeBox::AutoAck, true);
         m.tickTimeBox(TimeBox::AutoAck, false);
     },
     [](EditorModel& m) { return m.tickTimeBox(TimeBox::AutoAck, true); },
     "Auto acknowledge", 0, true,
     [](const Document& d) { EXPECT_EQ(d.config.autoAckTime, -1); }},
    {"point count 40", none,
     [](EditorModel& m) { return m.choosePointCount(40); },
     "Point count", 0, true,
     [](const Document& d) { EXPECT_EQ(d.config.pointCount, 40); }},
    {"text typed into a delay list selects no entry", none,
     [](EditorModel& m) { return m.typeDelay(7, "0.3"); },
     "INPUT 7 Delay", 1, false,
     [](const Document& d) {
         // Typed text is not matched to an entry: the configuration holds no selection, and the
         // text itself is kept on the editor side, at position 6 for input 7.
         EXPECT_EQ(in(d, 7).delay, -1);
         EXPECT_EQ(d.editor.delayTexts[6], "0.3");
     }},
    {"choosing an entry after typing drops the typed text",
     [](EditorModel& m) { m.typeDelay(7, "0.3"); },
     [](EditorModel& m) { return m.chooseDelay(7, 2); },
     "INPUT 7 Delay", 1, false,
     [](const Document& d) {
         EXPECT_EQ(in(d, 7).delay, 2);
         // The old text must go, or the document would hold both a chosen entry and a text that
         // contradicts it.
         EXPECT_EQ(d.editor.delayTexts[6], "");
     }},
    {"the new address typed", none,
     [](EditorModel& m) { return m.typeNewAddress("17"); },
     "New address", 0, true,
     [](const Document& d) { EXPECT_EQ(d.config.newAddress, "17"); }},
};
// clang-format on

TEST(EditorModelTest, OperationsReportWhatTheyChangedAndUndoExactly) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        // A new model for each case, so no case depends on the order of the table.
        EditorModel model;
        c.prepare(model);
        // A copy taken after the preparation, so reverting must lead back to the prepared state
        // and not to that of a new model.
        const Document before = model.document();
        const EditorOutcome outcome = c.operation(model);
        EXPECT_FALSE(outcome.refused()) << outcome.refusal;
        // The name is reported even when nothing changed, as in the Alarm(all) case.
        EXPECT_EQ(outcome.name, c.name);
        EXPECT_EQ(outcome.change.inputs().size(), c.rowsChanged);
        EXPECT_EQ(outcome.change.changesPanel(), c.panelChanged);
        c.check(model.document());

        // Copied before the revert, which changes the model's document.
        const Document after = model.document();
        model.revert(outcome.change);
        EXPECT_EQ(model.document(), before);
        // Works on the reverted document: the change alone must carry both the old and the new
        // values.
        model.reapply(outcome.change);
        EXPECT_EQ(model.document(), after);
    }
}

TEST(EditorModelTest, RefusalsChangeNothingAndSayWhy) {
    struct Refusal {
        const char* label;
        std::function<EditorOutcome(EditorModel&)> operation;
        const char* reason;
    };
    // clang-format off
    const Refusal refusals[] = {
        {"a disabled control", [](EditorModel& m) {
             // This first click only prepares the row. The outcome returned and checked is that of
             // the second click, on a control the indicator mode has disabled.
             m.clickRowControl(4, RowControl::Indicator);
             return m.clickRowControl(4, RowControl::Bell); },
         "INPUT 4 Sounder is not available in this row's mode."},
        {"an input out of range", [](EditorModel& m) { return m.clickRowControl(65, RowControl::No); },
         "There is no input 65; inputs are numbered 1 to 64."},
        {"a value the setter does not recognise",
         [](EditorModel& m) { return m.setRowValue(1, InputField::OutputBoth, InputValue{"Both"}); },
         "INPUT 1 Sounder use takes no such value."},
        {"a flash rate the panel does not offer",
         [](EditorModel& m) { return m.chooseFlashingRate(300); },
         "The flash rate is one of 125 to 1000 ms in steps of 125."},
        {"a point count no panel has", [](EditorModel& m) { return m.choosePointCount(20); },
         "A panel has 16, 24, 32, 40, 48, 56 or 64 points."},
    };
    // clang-format on
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.label);
        EditorModel model;
        const EditorOutcome outcome = r.operation(model);
        // The full sentence is compared, so rewording a message means changing it here as well.
        EXPECT_EQ(outcome.refusal, r.reason);
        EXPECT_TRUE(outcome.change.empty());
    }
}

TEST(EditorModelTest, ListenersAreToldOncePerOperationThatChangedSomething) {
    struct Listener : EditorListener {
        // Keeps one entry per call, so the length tells how often the listener was told and the
        // values tell how many rows each change held.
        std::vector<std::size_t> rows;
        void editorChanged(const EditorOutcome& outcome) override {
            rows.push_back(outcome.change.inputs().size());
        }
    } listener;
    // Declared after the listener and so destroyed before it: the listener outlives the model that
    // was given a reference to it.
    EditorModel model;
    model.addListener(listener);
    model.bulk(BulkCommand::Nc);               // 64 rows, told once
    model.clickRowControl(1, RowControl::Nc);  // already selected: nothing
    model.clickRowControl(1, RowControl::No);  // one row
    model.choosePointCount(23);                // refused
    // Four operations give two entries: the click on a contact already selected and the refused
    // point count are silent.
    EXPECT_EQ(listener.rows, (std::vector<std::size_t>{64, 1}));
    model.removeListener(listener);
    // This changes 63 rows, since input 1 is already NO, so a listener still registered would have
    // been told a third time.
    model.bulk(BulkCommand::No);
    EXPECT_EQ(listener.rows.size(), 2u);
}

TEST(EditorModelTest, OpenReplacesTheWholeDocumentAsOneChange) {
    Document file;
    // Input 9 and rows[8] belong to the same row, so the two edits together count as one changed
    // input below.
    file.config.input(9).outputBoth = OutputBoth::Both;
    file.editor.rows[8].sounderEnabled = false;
    file.config.pointCount = 56;
    // A text with the time at -1 is the state typing leaves: no entry selected, and the text kept
    // beside it.
    file.editor.autoAckText = "abc";
    file.config.autoAckTime = -1;
    EditorModel model;
    const EditorOutcome outcome = model.open(file);
    EXPECT_EQ(model.document(), file);
    EXPECT_EQ(outcome.name, "Open");
    EXPECT_EQ(outcome.change.inputs().size(), 1u);
    model.revert(outcome.change);
    // One revert takes back the rows, the panel settings and the typed text together. A new
    // model's document equals a default Document, which is what makes this comparison valid.
    EXPECT_EQ(model.document(), Document{});
}

}  // namespace
}  // namespace ornak
