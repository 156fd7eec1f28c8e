#pragma once
// EditorModel: the one owner of what the user edits, for the window and for ornak-cli alike. It
// holds the editor's document (the 64 inputs, the panel-wide settings and the window states a
// file keeps) and changes it only by named operations: a row control's click with its cascade
// (the row rules of rules/), each bulk command, "ChangeAll", the time boxes and lists, the point
// count, the flash rate, the delay lists, the address boxes, applying a read, opening a file,
// importing the inputs. Each operation reports what it changed, with a name for the Edit menu,
// or refuses with the reason; listeners are told of every change. A read is applied through the
// model's own setting operations (it is the protocol's ConfigTarget), in the order the block is
// unpacked, so every reaction runs as in a user's edit.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/document.h"
#include "editor/editor_change.h"
#include "editor/editor_listener.h"
#include "editor/editor_outcome.h"
#include "editor/time_box.h"
#include "model/input_value.h"
#include "protocol/config_block.h"
#include "protocol/config_target.h"
#include "rules/input_row_rules.h"

namespace ornak {

// The ten "(all)" buttons.
enum class BulkCommand { Alarm, Indicator, No, Nc, Manual, Auto, Buzzer, Bell, BothNon, BothAll };

class EditorModel : public ConfigTarget {
public:
    // As the editor starts: a new configuration.
    EditorModel() = default;
    explicit EditorModel(const Document& document) : m_document(document) {}

    const Document& document() const { return m_document; }
    const PanelConfig& config() const { return m_document.config; }
    // Input n's row as the row rules hold it, 1 to 64.
    InputRowRules row(int input) const;

    // Listeners are told after each operation that changed something; not owned.
    void addListener(EditorListener& listener);
    void removeListener(EditorListener& listener);

    // A user's click or key on a control of input's row, with the control's reaction.
    EditorOutcome clickRowControl(int input, RowControl control);
    // A row property's setter with a value given from outside (a number or a text).
    EditorOutcome setRowValue(int input, InputField field, const InputValue& value);
    // An "(all)" button: its setter with its value on rows 1 to 64.
    EditorOutcome bulk(BulkCommand command);
    // "ChangeAll": the common delay's position into every input's delay list.
    EditorOutcome changeAll();

    // "Use Auto Ack." or "Use Ringback" ticked or cleared (a click, a key, an assistive
    // technology's action), and the choice or the typed text in its list.
    EditorOutcome tickTimeBox(TimeBox box, bool ticked);
    EditorOutcome chooseTime(TimeBox box, int index);
    EditorOutcome typeTime(TimeBox box, const std::string& text);
    EditorOutcome choosePointCount(int count);
    EditorOutcome chooseFlashingRate(int milliseconds);
    EditorOutcome chooseDelay(int input, int index);
    EditorOutcome typeDelay(int input, const std::string& text);
    EditorOutcome chooseCommonDelay(int index);
    EditorOutcome typeCommonDelay(const std::string& text);
    // The texts of TextAddrNew (typed) and TextAddrNow (set by the address change).
    EditorOutcome typeNewAddress(const std::string& text);
    EditorOutcome changeCurrentAddress(const std::string& text);

    // A panel's reply applied as a read applies it, one step.
    EditorOutcome applyRead(std::uint8_t replyAddress, const ReadData& data,
                            const std::string& name = "Read");
    // The whole document replaced: a file opened, "New", recovered work, a file's values taken.
    EditorOutcome open(const Document& document, const std::string& name = "Open");
    // The 64 inputs of a spreadsheet, field by field over all inputs as a read applies them.
    EditorOutcome importInputs(const std::array<InputSetting, kInputCount>& inputs);
    // Undo and redo: one side of a change that an operation reported.
    EditorOutcome revert(const EditorChange& change);
    EditorOutcome reapply(const EditorChange& change);

    // ConfigTarget: the setting operations through which a read is applied. Each is an
    // operation of its own when called alone; input numbers outside 1 to 64 and values that
    // name no entry, rate or count change nothing, or select nothing in a list.
    void setCurrentAddress(const std::string& text) override;
    void setInputType(int input, InputType value) override;
    void setFaultType(int input, FaultType value) override;
    void setOutputType(int input, OutputType value) override;
    void setOutputBoth(int input, OutputBoth value) override;
    void setFaultIndicator(int input, FaultIndicator value) override;
    void setAutoAckEnabled(bool enabled) override;
    void runAutoAckHandler() override;
    void setAutoAckTime(int index) override;
    void setFlashingRate(int milliseconds) override;
    void setPointCount(int count) override;
    void setDelay(int input, int index) override;
    void setRingbackEnabled(bool enabled) override;
    void runRingbackHandler() override;
    void setRingbackTime(int index) override;

private:
    // Runs edit on the document; the change is reported to listeners when this is the
    // outermost operation, so a read or a bulk command is told once.
    EditorOutcome run(std::string name, const std::function<void()>& edit, int mergeKey = 0);
    static EditorOutcome refuse(std::string name, std::string reason);
    void notify(const EditorOutcome& outcome);

    // Input's row rules over the document, then the row written back.
    void onRow(int input, const std::function<void(InputRowRules&)>& step);
    template <typename Value>
    void setOnRow(int input, void (InputRowRules::*setter)(Value), Value value);

    Document m_document;
    std::vector<EditorListener*> m_listeners;
    int m_depth = 0;
};

// "INPUT 5": the caption of input's row.
std::string inputCaption(int input);
// The caption of a bulk command's button, "NC(all)".
std::string bulkCaption(BulkCommand command);

}  // namespace ornak
