// The editor model's user operations: rows, bulk commands, lists, boxes, addresses, whole
// documents and undo.

#include "editor/editor_model.h"

#include <algorithm>
#include <utility>

#include "model/value_lists.h"

namespace ornak {

namespace {

// Merge keys: one per list or box whose consecutive edits form one step.
constexpr int kMergeAutoAckTime = 1;
constexpr int kMergeRingbackTime = 2;
constexpr int kMergeCommonDelay = 3;
constexpr int kMergeNewAddress = 4;
// Gives each input its own key, 101 to 164, clear of the four keys above and of run's default 0.
constexpr int kMergeDelayBase = 100;  // + input

// One button: its caption, which is also the operation's name, and the field and value that bulk
// sets on each row.
struct BulkEntry {
    BulkCommand command;
    const char* caption;
    InputField field;
    const char* value;
};

// clang-format off
constexpr BulkEntry kBulkEntries[] = {
    {BulkCommand::Alarm,     "Alarm(all)",     InputField::FaultIndicator, "FAULT"},
    {BulkCommand::Indicator, "Indicator(all)", InputField::FaultIndicator, "INDICATOR"},
    {BulkCommand::No,        "NO(all)",        InputField::InputType,      "NO"},
    {BulkCommand::Nc,        "NC(all)",        InputField::InputType,      "NC"},
    {BulkCommand::Manual,    "Manual(all)",    InputField::FaultType,      "MANUAL"},
    {BulkCommand::Auto,      "Auto(all)",      InputField::FaultType,      "AUTO"},
    {BulkCommand::Buzzer,    "Buzzer(all)",    InputField::OutputType,     "BUZZER"},
    {BulkCommand::Bell,      "Bell(all)",      InputField::OutputType,     "BELL"},
    {BulkCommand::BothNon,   "Both(Non)",      InputField::OutputBoth,     "SINGLE"},
    {BulkCommand::BothAll,   "Both(all)",      InputField::OutputBoth,     "BOTH"},
};
// clang-format on

const BulkEntry& bulkEntry(BulkCommand command) {
    // The result is dereferenced without a test for the end, so every BulkCommand needs an entry
    // in the table.
    return *std::find_if(std::begin(kBulkEntries), std::end(kBulkEntries),
                         [command](const BulkEntry& e) { return e.command == command; });
}

// The setting a row control edits, in the words of the differences and the files' columns.
const char* settingOfControl(RowControl control) {
    switch (control) {
        case RowControl::No:
        case RowControl::Nc:
            return "Contact";
        case RowControl::Manual:
        case RowControl::Auto:
            return "Reset";
        case RowControl::Buzzer:
        case RowControl::Bell:
            return "Sounder";
        case RowControl::Both:
            return "Sounder use";
        // Leaves the switch for the return below, which gives the function a value on every path.
        case RowControl::Indicator:
            break;
    }
    return "Mode";
}

// Uses the same words as settingOfControl, so a click on a control and a value set from outside
// get the same name, such as "INPUT 5 Contact".
const char* settingOfField(InputField field) {
    switch (field) {
        case InputField::InputType:
            return "Contact";
        case InputField::FaultType:
            return "Reset";
        case InputField::OutputType:
            return "Sounder";
        case InputField::OutputBoth:
            return "Sounder use";
        case InputField::FaultIndicator:
            break;
    }
    return "Mode";
}

// Names an edit in the list; timeBoxName names the ticking of the box itself.
const char* timeListName(TimeBox box) {
    return box == TimeBox::AutoAck ? "Auto acknowledge time" : "Ringback time";
}

const char* timeBoxName(TimeBox box) {
    return box == TimeBox::AutoAck ? "Auto acknowledge" : "Ringback";
}

// Shared by choosing and typing in the same list, so the two can form one step.
int timeMergeKey(TimeBox box) {
    return box == TimeBox::AutoAck ? kMergeAutoAckTime : kMergeRingbackTime;
}

std::string noSuchInput(int input) {
    return "There is no input " + std::to_string(input) + "; inputs are numbered 1 to 64.";
}

}  // namespace

std::string inputCaption(int input) {
    return "INPUT " + std::to_string(input);
}

std::string bulkCaption(BulkCommand command) {
    return bulkEntry(command).caption;
}

// Builds a fresh rules object from the config's settings and the editor's enabled states. It is a
// copy: what is done to it reaches the document only through onRow.
InputRowRules EditorModel::row(int input) const {
    InputRowRules rules;
    const RowControls& enabled = m_document.editor.rows.at(static_cast<std::size_t>(input - 1));
    rules.restore(InputRowState::of(m_document.config.input(input), enabled.resetEnabled,
                                    enabled.bothEnabled, enabled.sounderEnabled));
    return rules;
}

// Keeps the address only, so the listener must be removed before it is destroyed. One added twice
// is told twice, and removeListener takes out both entries.
void EditorModel::addListener(EditorListener& listener) {
    m_listeners.push_back(&listener);
}

void EditorModel::removeListener(EditorListener& listener) {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), &listener),
                      m_listeners.end());
}

void EditorModel::notify(const EditorOutcome& outcome) {
    // A listener may remove itself while told.
    const std::vector<EditorListener*> listeners = m_listeners;
    for (EditorListener* listener : listeners) {
        listener->editorChanged(outcome);
    }
}

// Runs edit between two states of the document and reports the difference. The depth counter makes
// nested calls silent: when changeAll sets 64 delays, the inner operations return an empty outcome
// and listeners hear once, with the whole change under the outer name.
EditorOutcome EditorModel::run(std::string name, const std::function<void()>& edit, int mergeKey) {
    if (m_depth > 0) {
        // A step of an operation under way: the outer operation reports the whole.
        edit();
        return {};
    }
    // A full copy, because edit may touch any part; what it did touch is worked out afterwards by
    // between.
    const Document before = m_document;
    ++m_depth;
    edit();
    // Lowered before listeners are told, so an operation that a listener starts counts as an
    // outermost one and is reported itself.
    --m_depth;
    EditorOutcome outcome{EditorChange::between(before, m_document), std::move(name), mergeKey, {}};
    // An edit that leaves the document equal still returns its name, but nobody is told.
    if (!outcome.change.empty()) {
        notify(outcome);
    }
    return outcome;
}

// The outcome carries an empty change and the reason. Callers return it before reaching run, so
// the document stays as it was and listeners hear nothing.
EditorOutcome EditorModel::refuse(std::string name, std::string reason) {
    EditorOutcome outcome;
    outcome.name = std::move(name);
    outcome.refusal = std::move(reason);
    return outcome;
}

// Reads the row, lets step work on it with the rules' reactions, then writes back both halves:
// settings to the config, enabled states to the editor. Call it inside run, or the change is never
// reported.
void EditorModel::onRow(int input, const std::function<void(InputRowRules&)>& step) {
    InputRowRules rules = row(input);
    step(rules);
    const InputRowState& state = rules.state();
    state.copySettingsTo(m_document.config.input(input));
    m_document.editor.rows[static_cast<std::size_t>(input - 1)] = {
        state.resetEnabled, state.bothEnabled, state.sounderEnabled};
}

EditorOutcome EditorModel::clickRowControl(int input, RowControl control) {
    // Tested first because row() uses the number as an index. The name stays empty, as there is no
    // row to name.
    if (!isInputNumber(input)) {
        return refuse("", noSuchInput(input));
    }
    std::string name = inputCaption(input) + " " + settingOfControl(control);
    // The enabled state belongs to the row as it is now, so it is asked before run starts.
    if (!row(input).isEnabled(control)) {
        return refuse(std::move(name), name + " is not available in this row's mode.");
    }
    return run(std::move(name),
               [&] { onRow(input, [&](InputRowRules& rules) { rules.activate(control); }); });
}

// Unlike clickRowControl, this does not ask whether the control is enabled; it only needs a value
// the field can take.
EditorOutcome EditorModel::setRowValue(int input, InputField field, const InputValue& value) {
    if (!isInputNumber(input)) {
        return refuse("", noSuchInput(input));
    }
    std::string name = inputCaption(input) + " " + settingOfField(field);
    // Parsed only as a test; the value itself is passed on to the rules.
    if (!ParseInputValue(field, value)) {
        return refuse(std::move(name), name + " takes no such value.");
    }
    return run(std::move(name),
               [&] { onRow(input, [&](InputRowRules& rules) { rules.set(field, value); }); });
}

EditorOutcome EditorModel::bulk(BulkCommand command) {
    const BulkEntry& entry = bulkEntry(command);
    const InputValue value{std::string(entry.value)};
    return run(entry.caption, [&] {
        // Covers all 64 rows, whatever point count is chosen.
        for (int n = 1; n <= kInputCount; ++n) {
            onRow(n, [&](InputRowRules& rules) { rules.set(entry.field, value); });
        }
    });
}

EditorOutcome EditorModel::changeAll() {
    return run("ChangeAll", [this] {
        for (int n = 1; n <= kInputCount; ++n) {
            // Passes on the list position only; a text typed for the common delay is not copied.
            setDelay(n, m_document.config.commonDelay);
        }
    });
}

// Passes no merge key, unlike the edits in the list.
EditorOutcome EditorModel::tickTimeBox(TimeBox box, bool ticked) {
    return run(timeBoxName(box), [&] { setTimeBoxTicked(m_document, box, ticked); });
}

// A list whose box is clear takes no user input; a change made to it by code is kept, as a
// read keeps a time it sets while the box stays clear.
EditorOutcome EditorModel::chooseTime(TimeBox box, int index) {
    return run(
        timeListName(box), [&] { selectTime(m_document, box, index); }, timeMergeKey(box));
}

EditorOutcome EditorModel::typeTime(TimeBox box, const std::string& text) {
    return run(
        timeListName(box), [&] { typeTimeText(m_document, box, text); }, timeMergeKey(box));
}

EditorOutcome EditorModel::choosePointCount(int count) {
    // Checked here so that the user gets a reason; the setter called below just ignores a wrong
    // count.
    if (!isPointCount(count)) {
        return refuse("Point count", "A panel has 16, 24, 32, 40, 48, 56 or 64 points.");
    }
    return run("Point count", [&] { setPointCount(count); });
}

EditorOutcome EditorModel::chooseFlashingRate(int milliseconds) {
    // 250 passes; 300 is no multiple of 125 and is refused.
    if (!isFlashingRate(milliseconds)) {
        return refuse("Flash rate", "The flash rate is one of 125 to 1000 ms in steps of 125.");
    }
    return run("Flash rate", [&] { setFlashingRate(milliseconds); });
}

// The index is not checked here: one that names no entry selects nothing and is not refused. Input
// 5 uses key 105, the same as typeDelay, so choosing and typing can merge.
EditorOutcome EditorModel::chooseDelay(int input, int index) {
    if (!isInputNumber(input)) {
        return refuse("", noSuchInput(input));
    }
    return run(
        inputCaption(input) + " Delay", [&] { setDelay(input, index); }, kMergeDelayBase + input);
}

EditorOutcome EditorModel::typeDelay(int input, const std::string& text) {
    if (!isInputNumber(input)) {
        return refuse("", noSuchInput(input));
    }
    return run(
        inputCaption(input) + " Delay",
        [&] {
            // -1 means no list entry is selected, so the typed text is what the list shows.
            m_document.config.input(input).delay = -1;
            m_document.editor.delayTexts[static_cast<std::size_t>(input - 1)] = text;
        },
        kMergeDelayBase + input);
}

EditorOutcome EditorModel::chooseCommonDelay(int index) {
    return run(
        "Common delay",
        [&] {
            PanelConfig& c = m_document.config;
            // An index outside the list becomes -1, and then the typed text is kept. A valid one
            // clears the text, so a selected entry and a typed text do not stand together.
            c.commonDelay = isListIndex(index, InputDelayList::kCount) ? index : -1;
            if (c.commonDelay != -1) {
                m_document.editor.commonDelayText.clear();
            }
        },
        kMergeCommonDelay);
}

EditorOutcome EditorModel::typeCommonDelay(const std::string& text) {
    return run(
        "Common delay",
        [&] {
            // Typing always drops the selected entry, even when the text matches one.
            m_document.config.commonDelay = -1;
            m_document.editor.commonDelayText = text;
        },
        kMergeCommonDelay);
}

// Stores the text as typed, with no check that it is an address.
EditorOutcome EditorModel::typeNewAddress(const std::string& text) {
    return run(
        "New address", [&] { m_document.config.newAddress = text; }, kMergeNewAddress);
}

EditorOutcome EditorModel::changeCurrentAddress(const std::string& text) {
    return run("Current address", [&] { m_document.config.currentAddress = text; });
}

// The document is replaced whole, but the outcome lists only the parts that differ; opening an
// equal document tells no listener.
EditorOutcome EditorModel::open(const Document& document, const std::string& name) {
    return run(name, [&] { m_document = document; });
}

// Goes through run so that listeners get the reverse change and can update their views. The values
// are written directly, without the row rules, because the change already holds the results of
// every reaction. Meant for a document that stands at the change's after side.
EditorOutcome EditorModel::revert(const EditorChange& change) {
    return run("", [&] { change.applyBefore(m_document); });
}

EditorOutcome EditorModel::reapply(const EditorChange& change) {
    return run("", [&] { change.applyAfter(m_document); });
}

}  // namespace ornak
