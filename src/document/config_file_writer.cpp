// Writes a configuration file in a layout that diffs well: fixed key order, two-space
// indentation, each input on a line of its own, and the editor states only where needed.

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "document/config_file.h"
#include "document/file_keys.h"
#include "document/file_words.h"
#include "model/value_lists.h"

namespace ornak {

namespace {

using Json = nlohmann::json;
namespace keys = file_keys;

constexpr std::string_view kIndent = "  ";
constexpr std::string_view kNull = "null";

// A JSON string. Texts that are not UTF-8 (never the case for a document that was read or
// taken from the window) get the replacement character instead of failing.
std::string text(std::string_view value) {
    return Json(std::string(value)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string key(std::string_view name) {
    return text(name) + ": ";
}

std::string boolean(bool value) {
    return value ? "true" : "false";
}

// The number a time list shows for index (1 to count), or null when nothing is selected.
std::string timeNumber(int index, int count) {
    return isListIndex(index, count) ? std::to_string(index + 1) : std::string(kNull);
}

std::string delay(int index) {
    const std::string seconds = delaySecondsText(index);
    return seconds.empty() ? std::string(kNull) : seconds;
}

// Members written on one line: {"a": 1, "b": 2}.
class Line {
public:
    Line& add(std::string_view name, const std::string& value) {
        m_text += (m_text.size() > 1 ? ", " : "") + key(name) + value;
        return *this;
    }
    std::string done() const { return m_text + "}"; }

private:
    std::string m_text = "{";
};

// Members or elements written one per line at the given depth; values that are blocks
// themselves were laid out for the depth below.
class Block {
public:
    explicit Block(bool array) : m_array(array) {}

    Block& add(std::string_view name, const std::string& value) {
        m_items.push_back(key(name) + value);
        return *this;
    }
    Block& add(const std::string& element) {
        m_items.push_back(element);
        return *this;
    }
    bool empty() const { return m_items.empty(); }

    std::string done(int depth) const {
        std::string indent;
        for (int i = 0; i < depth; ++i) {
            indent += kIndent;
        }
        std::string out = m_array ? "[\n" : "{\n";
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            out += indent + std::string(kIndent) + m_items[i] +
                   (i + 1 < m_items.size() ? ",\n" : "\n");
        }
        return out + indent + (m_array ? "]" : "}");
    }

private:
    bool m_array;
    std::vector<std::string> m_items;
};

std::string inputLine(int n, const InputSetting& input) {
    Line line;
    line.add(keys::kInput, std::to_string(n));
    for (InputWord field : kInputWords) {
        line.add(inputWordKey(field), text(inputWordText(input, field)));
    }
    line.add(keys::kDelay, delay(input.delay));
    return line.done();
}

// A list's typed text is kept only while nothing is selected in it. Returns whether it was.
template <typename Members>
bool addListText(Members& members, std::string_view name, bool selected, const std::string& typed) {
    if (selected || typed.empty()) {
        return false;
    }
    members.add(name, text(typed));
    return true;
}

// The row's states that differ from what its values give, or nothing when none does.
std::string editorRow(int n, const Document& document) {
    const InputSetting& input = document.config.input(n);
    const RowControls& controls = document.editor.rows[static_cast<std::size_t>(n - 1)];
    const RowControls derived = derivedRowControls(input);
    const struct {
        std::string_view name;
        bool value;
        bool derived;
    } states[] = {
        {keys::kResetEnabled, controls.resetEnabled, derived.resetEnabled},
        {keys::kBothEnabled, controls.bothEnabled, derived.bothEnabled},
        {keys::kSounderEnabled, controls.sounderEnabled, derived.sounderEnabled},
    };
    Line line;
    line.add(keys::kInput, std::to_string(n));
    bool differs = false;
    for (const auto& state : states) {
        if (state.value != state.derived) {
            line.add(state.name, boolean(state.value));
            differs = true;
        }
    }
    differs |= addListText(line, keys::kDelayText, isListIndex(input.delay, InputDelayList::kCount),
                           document.editor.delayTexts[static_cast<std::size_t>(n - 1)]);
    return differs ? line.done() : std::string();
}

// The editor states that differ from what the values give; empty when none does.
Block editorBlock(const Document& document) {
    const PanelConfig& config = document.config;
    const EditorState& editor = document.editor;
    Block block(false);
    if (!editor.secondLabelEnabled) {
        block.add(keys::kSecondLabelEnabled, boolean(false));
    }
    if (!editor.minuteLabelEnabled) {
        block.add(keys::kMinuteLabelEnabled, boolean(false));
    }
    const struct {
        std::string_view name;
        bool selected;
        const std::string& typed;
    } lists[] = {
        {keys::kAutoAckText, isListIndex(config.autoAckTime, AutoAckTimeList::kCount),
         editor.autoAckText},
        {keys::kRingbackText, isListIndex(config.ringbackTime, RingbackTimeList::kCount),
         editor.ringbackText},
        {keys::kCommonDelayText, isListIndex(config.commonDelay, InputDelayList::kCount),
         editor.commonDelayText},
    };
    for (const auto& list : lists) {
        addListText(block, list.name, list.selected, list.typed);
    }
    Block rows(true);
    for (int n = 1; n <= kInputCount; ++n) {
        const std::string row = editorRow(n, document);
        if (!row.empty()) {
            rows.add(row);
        }
    }
    if (!rows.empty()) {
        block.add(keys::kInputs, rows.done(2));
    }
    return block;
}

}  // namespace

std::string writeConfigFile(const Document& document) {
    const PanelConfig& config = document.config;
    Block file(false);
    file.add(keys::kFormat, text(kFormatName));
    file.add(keys::kVersion, std::to_string(kFormatVersion));
    file.add(keys::kPointCount, std::to_string(config.pointCount));
    file.add(keys::kFlashRate, std::to_string(config.flashingRate));
    file.add(keys::kAutoAck,
             Line()
                 .add(keys::kEnabled, boolean(config.autoAckEnabled))
                 .add(keys::kSeconds, timeNumber(config.autoAckTime, AutoAckTimeList::kCount))
                 .done());
    file.add(keys::kRingback,
             Line()
                 .add(keys::kEnabled, boolean(config.ringbackEnabled))
                 .add(keys::kMinutes, timeNumber(config.ringbackTime, RingbackTimeList::kCount))
                 .done());
    file.add(keys::kCurrentAddress, text(config.currentAddress));
    file.add(keys::kNewAddress, text(config.newAddress));
    file.add(keys::kCommonDelay, delay(config.commonDelay));

    Block inputs(true);
    for (int n = 1; n <= kInputCount; ++n) {
        inputs.add(inputLine(n, config.input(n)));
    }
    file.add(keys::kInputs, inputs.done(1));

    const Block editor = editorBlock(document);
    if (!editor.empty()) {
        file.add(keys::kEditor, editor.done(1));
    }
    return file.done(0) + "\n";
}

}  // namespace ornak
