#pragma once
// What one operation of the editor model changed: for each input row that changed and for the
// panel-wide part, the values before and after. A view updates only what it lists; an undo step
// holds it and puts either side back, so a step costs what its operation changed, not a whole
// document.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/document.h"

namespace ornak {

// Everything else: the panel-wide settings, the two addresses, the common delay, the unit
// labels' enabled states and the texts typed into the three panel-wide lists.
struct PanelPart {
    std::uint8_t pointCount = 16;
    int flashingRate = 250;
    bool autoAckEnabled = false;
    int autoAckTime = 0;
    bool ringbackEnabled = false;
    int ringbackTime = 0;
    int commonDelay = 0;
    std::string currentAddress = "1";
    std::string newAddress = "1";
    bool secondLabelEnabled = true;
    bool minuteLabelEnabled = true;
    std::string autoAckText;
    std::string ringbackText;
    std::string commonDelayText;

    bool operator==(const PanelPart& other) const;
    bool operator!=(const PanelPart& other) const { return !(*this == other); }
};

PanelPart panelPartOf(const Document& document);
void putPanelPart(Document& document, const PanelPart& part);

class EditorChange {
public:
    // What turns before into after, part by part; nothing for the parts that are equal.
    static EditorChange between(const Document& before, const Document& after);

    bool empty() const { return m_rows.empty() && m_texts.empty() && m_panel.empty(); }
    // The inputs whose row or delay list changed, in ascending order.
    std::vector<int> inputs() const;
    bool changesRow(int input) const;
    bool changesPanel() const { return !m_panel.empty(); }

    // One change after the other, as one: the first's before, the second's after.
    void append(const EditorChange& later);

    // Puts the after (redo) or the before (undo) side of every changed part into document.
    void applyAfter(Document& document) const;
    void applyBefore(Document& document) const;

    // The bytes this change holds, its strings' contents included.
    std::size_t bytesHeld() const;

private:
    // A row's settings and enabled states in two bytes, and its delay.
    struct PackedRow {
        std::uint8_t settings = 0;
        std::uint8_t controls = 0;
        std::int16_t delay = 0;  // a list index, -1 to 12
        bool operator==(const PackedRow& other) const;
    };
    struct Row {
        std::uint8_t input = 0;
        PackedRow before;
        PackedRow after;
    };
    struct Text {
        int input = 0;
        std::string before;
        std::string after;
    };
    struct Panel {
        PanelPart before;
        PanelPart after;
    };
    static PackedRow pack(const Document& document, int input);
    static void unpack(const PackedRow& row, Document& document, int input);
    template <typename Part>
    static void merge(std::vector<Part>& into, const std::vector<Part>& later);
    void apply(Document& document, bool after) const;

    std::vector<Row> m_rows;     // ascending input order
    std::vector<Text> m_texts;   // typed texts of delay lists, ascending input order
    std::vector<Panel> m_panel;  // none or one
};

}  // namespace ornak
