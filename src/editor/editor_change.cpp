// The parts of a document and the change between two documents, part by part.

#include "editor/editor_change.h"

#include <algorithm>

namespace ornak {

namespace {

// Finds what differs between two documents and can put either side of that difference back. A
// document is split into 64 input rows, 64 typed delay texts and one panel-wide part; between
// compares these and keeps a before and an after for the ones that differ. Rows are packed into
// small integers, so pack and unpack must agree bit for bit. append joins two consecutive changes
// into one, and both apply methods write the stored values straight into the document without
// running any row rules. The row and text lists stay in ascending input order, which merge relies
// on.
std::size_t index(int input) {
    // Inputs count from 1 and the containers from 0: input 1 is at 0, input 64 at 63.
    return static_cast<std::size_t>(input - 1);
}

// An empty string's capacity is the room inside the object, so only a larger capacity means a
// separate block. The 1 added is for the terminating null: a capacity of 30 on the heap counts as
// 31.
std::size_t heapBytes(const std::string& text) {
    // Short texts live inside the string itself.
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

std::size_t heapBytes(const PanelPart& part) {
    return heapBytes(part.currentAddress) + heapBytes(part.newAddress) +
           heapBytes(part.autoAckText) + heapBytes(part.ringbackText) +
           heapBytes(part.commonDelayText);
}

}  // namespace

// Decides whether between records a panel change at all. A field added to PanelPart must also be
// added here, in panelPartOf and in putPanelPart, and a string in heapBytes too; left out here, an
// edit to it alone would go unnoticed.
bool PanelPart::operator==(const PanelPart& other) const {
    return pointCount == other.pointCount && flashingRate == other.flashingRate &&
           autoAckEnabled == other.autoAckEnabled && autoAckTime == other.autoAckTime &&
           ringbackEnabled == other.ringbackEnabled && ringbackTime == other.ringbackTime &&
           commonDelay == other.commonDelay && currentAddress == other.currentAddress &&
           newAddress == other.newAddress && secondLabelEnabled == other.secondLabelEnabled &&
           minuteLabelEnabled == other.minuteLabelEnabled && autoAckText == other.autoAckText &&
           ringbackText == other.ringbackText && commonDelayText == other.commonDelayText;
}

PanelPart panelPartOf(const Document& document) {
    const PanelConfig& c = document.config;
    const EditorState& e = document.editor;
    // Filled by position, so the order must follow PanelPart's declaration; two swapped int fields
    // would still compile.
    return {c.pointCount,      c.flashingRate,       c.autoAckEnabled,     c.autoAckTime,
            c.ringbackEnabled, c.ringbackTime,       c.commonDelay,        c.currentAddress,
            c.newAddress,      e.secondLabelEnabled, e.minuteLabelEnabled, e.autoAckText,
            e.ringbackText,    e.commonDelayText};
}

// The inverse of panelPartOf: the first nine fields go back to the config, the last five to the
// editor state.
void putPanelPart(Document& document, const PanelPart& part) {
    PanelConfig& c = document.config;
    EditorState& e = document.editor;
    c.pointCount = part.pointCount;
    c.flashingRate = part.flashingRate;
    c.autoAckEnabled = part.autoAckEnabled;
    c.autoAckTime = part.autoAckTime;
    c.ringbackEnabled = part.ringbackEnabled;
    c.ringbackTime = part.ringbackTime;
    c.commonDelay = part.commonDelay;
    c.currentAddress = part.currentAddress;
    c.newAddress = part.newAddress;
    e.secondLabelEnabled = part.secondLabelEnabled;
    e.minuteLabelEnabled = part.minuteLabelEnabled;
    e.autoAckText = part.autoAckText;
    e.ringbackText = part.ringbackText;
    e.commonDelayText = part.commonDelayText;
}

bool EditorChange::PackedRow::operator==(const PackedRow& other) const {
    return settings == other.settings && controls == other.controls && delay == other.delay;
}

// Each setting has two values, so one bit holds it: set for the value tested here, clear for the
// other. NC, Auto and Bell with Single and Fault give 1 + 2 + 4 = 7; a row with only reset and
// sounder enabled has controls 1 + 4 = 5.
EditorChange::PackedRow EditorChange::pack(const Document& document, int input) {
    const InputSetting& s = document.config.input(input);
    const RowControls& r = document.editor.rows.at(index(input));
    PackedRow row;
    row.settings = static_cast<std::uint8_t>(
        (s.inputType == InputType::NC ? 1 : 0) | (s.faultType == FaultType::Auto ? 2 : 0) |
        (s.outputType == OutputType::Bell ? 4 : 0) | (s.outputBoth == OutputBoth::Both ? 8 : 0) |
        (s.faultIndicator == FaultIndicator::Indicator ? 16 : 0));
    row.controls = static_cast<std::uint8_t>((r.resetEnabled ? 1 : 0) | (r.bothEnabled ? 2 : 0) |
                                             (r.sounderEnabled ? 4 : 0));
    row.delay = static_cast<std::int16_t>(s.delay);
    return row;
}

void EditorChange::unpack(const PackedRow& row, Document& document, int input) {
    InputSetting& s = document.config.input(input);
    s.inputType = (row.settings & 1) ? InputType::NC : InputType::NO;
    s.faultType = (row.settings & 2) ? FaultType::Auto : FaultType::Manual;
    s.outputType = (row.settings & 4) ? OutputType::Bell : OutputType::Buzzer;
    s.outputBoth = (row.settings & 8) ? OutputBoth::Both : OutputBoth::Single;
    s.faultIndicator = (row.settings & 16) ? FaultIndicator::Indicator : FaultIndicator::Fault;
    s.delay = row.delay;
    // Bits 1, 2 and 4 are reset, both and sounder, in the order pack wrote them.
    document.editor.rows.at(index(input)) = {(row.controls & 1) != 0, (row.controls & 2) != 0,
                                             (row.controls & 4) != 0};
}

EditorChange EditorChange::between(const Document& before, const Document& after) {
    EditorChange change;
    // Counting upwards is what puts m_rows and m_texts in ascending input order.
    for (int n = 1; n <= kInputCount; ++n) {
        const PackedRow was = pack(before, n);
        const PackedRow now = pack(after, n);
        if (!(was == now)) {
            change.m_rows.push_back({static_cast<std::uint8_t>(n), was, now});
        }
        // The typed text is compared apart from the row, so choosing a list entry over a typed
        // text can leave one entry in each list for the same input.
        const std::string& typedBefore = before.editor.delayTexts.at(index(n));
        const std::string& typedAfter = after.editor.delayTexts.at(index(n));
        if (typedBefore != typedAfter) {
            change.m_texts.push_back({n, typedBefore, typedAfter});
        }
    }
    PanelPart was = panelPartOf(before);
    PanelPart now = panelPartOf(after);
    if (was != now) {
        change.m_panel.push_back({std::move(was), std::move(now)});
    }
    // push_back may leave spare capacity, which bytesHeld would count for as long as the change is
    // kept.
    change.m_rows.shrink_to_fit();
    change.m_texts.shrink_to_fit();
    return change;
}

std::vector<int> EditorChange::inputs() const {
    std::vector<int> inputs;
    for (const Row& row : m_rows) {
        inputs.push_back(row.input);
    }
    for (const Text& text : m_texts) {
        inputs.push_back(text.input);
    }
    // An input may stand in both lists, and unique drops only neighbours that are equal, so
    // sorting comes first: rows 3, 7 and texts 3, 5 become 3, 3, 5, 7 and then 3, 5, 7.
    std::sort(inputs.begin(), inputs.end());
    inputs.erase(std::unique(inputs.begin(), inputs.end()), inputs.end());
    return inputs;
}

// True also when only the typed delay text changed and the row's settings did not.
bool EditorChange::changesRow(int input) const {
    const auto isInput = [input](const auto& part) { return part.input == input; };
    return std::any_of(m_rows.begin(), m_rows.end(), isInput) ||
           std::any_of(m_texts.begin(), m_texts.end(), isInput);
}

// Expects later to start where into ends; this is not checked. An input in both keeps its first
// before and takes the later after, and one found only in later is inserted at its sorted place.
template <typename Part>
void EditorChange::merge(std::vector<Part>& into, const std::vector<Part>& later) {
    for (const Part& part : later) {
        auto at = std::lower_bound(into.begin(), into.end(), part.input,
                                   [](const Part& p, int input) { return p.input < input; });
        if (at != into.end() && at->input == part.input) {
            at->after = part.after;
        } else {
            into.insert(at, part);
        }
    }
    // An entry that came back to its start is no change: NO to NC followed by NC to NO leaves
    // nothing.
    into.erase(
        std::remove_if(into.begin(), into.end(), [](const Part& p) { return p.before == p.after; }),
        into.end());
}

void EditorChange::append(const EditorChange& later) {
    merge(m_rows, later.m_rows);
    merge(m_texts, later.m_texts);
    if (!later.m_panel.empty()) {
        if (m_panel.empty()) {
            m_panel = later.m_panel;
        } else {
            m_panel.front().after = later.m_panel.front().after;
        }
    }
    // Dropped for the same reason as in merge, so that empty() is true when two changes cancel
    // out.
    if (!m_panel.empty() && m_panel.front().before == m_panel.front().after) {
        m_panel.clear();
    }
}

// Writes stored values rather than differences, so applying the same side twice gives the same
// document. Parts not listed keep what they hold.
void EditorChange::apply(Document& document, bool after) const {
    for (const Row& row : m_rows) {
        unpack(after ? row.after : row.before, document, row.input);
    }
    for (const Text& text : m_texts) {
        document.editor.delayTexts.at(index(text.input)) = after ? text.after : text.before;
    }
    for (const Panel& panel : m_panel) {
        putPanelPart(document, after ? panel.after : panel.before);
    }
}

void EditorChange::applyAfter(Document& document) const {
    apply(document, true);
}

void EditorChange::applyBefore(Document& document) const {
    apply(document, false);
}

// Counts capacity, not size, since reserved room takes memory too. The strings' own objects are
// already within the element sizes, so only their heap blocks are added.
std::size_t EditorChange::bytesHeld() const {
    std::size_t bytes = sizeof(*this) + m_rows.capacity() * sizeof(Row) +
                        m_texts.capacity() * sizeof(Text) + m_panel.capacity() * sizeof(Panel);
    for (const Text& text : m_texts) {
        bytes += heapBytes(text.before) + heapBytes(text.after);
    }
    for (const Panel& panel : m_panel) {
        bytes += heapBytes(panel.before) + heapBytes(panel.after);
    }
    return bytes;
}

}  // namespace ornak
