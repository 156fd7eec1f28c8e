#pragma once
// Documents for the document tests: a printer for failures, the literal file text of a new
// configuration, and a document that differs from the defaults wherever it can.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "config_printer.h"
#include "document/document.h"

namespace ornak {

inline void PrintTo(const Document& d, std::ostream* os) {
    PrintTo(d.config, os);
    const EditorState& e = d.editor;
    *os << "\n editor: second " << e.secondLabelEnabled << " minute " << e.minuteLabelEnabled
        << " texts \"" << e.autoAckText << "\" \"" << e.ringbackText << "\" \"" << e.commonDelayText
        << "\"";
    for (int n = 1; n <= kInputCount; ++n) {
        const RowControls& r = e.rows[static_cast<std::size_t>(n - 1)];
        const std::string& text = e.delayTexts[static_cast<std::size_t>(n - 1)];
        if (r != derivedRowControls(d.config.input(n)) || !text.empty()) {
            *os << "\n  row " << n << " reset " << r.resetEnabled << " both " << r.bothEnabled
                << " sounder " << r.sounderEnabled << " text \"" << text << "\"";
        }
    }
}

namespace test {

// The line of input n in a file, with the values of a new configuration.
inline std::string defaultInputLine(int n) {
    return "{\"input\": " + std::to_string(n) +
           ", \"contact\": \"NO\", \"reset\": \"MANUAL\", \"sounder\": \"BUZZER\", \"use\": "
           "\"SINGLE\", \"mode\": \"ALARM\", \"delay\": 0}";
}

// The file of a new configuration, as written by hand from the format's description.
inline std::string defaultFileText() {
    std::string text =
        "{\n"
        "  \"format\": \"ORNAK-01 configuration\",\n"
        "  \"version\": 1,\n"
        "  \"pointCount\": 16,\n"
        "  \"flashRateMs\": 250,\n"
        "  \"autoAcknowledge\": {\"enabled\": false, \"seconds\": 1},\n"
        "  \"ringback\": {\"enabled\": false, \"minutes\": 1},\n"
        "  \"currentAddress\": \"1\",\n"
        "  \"newAddress\": \"1\",\n"
        "  \"commonDelay\": 0,\n"
        "  \"inputs\": [\n";
    for (int n = 1; n <= kInputCount; ++n) {
        text += "    " + defaultInputLine(n) + (n < kInputCount ? ",\n" : "\n");
    }
    return text + "  ]\n}\n";
}

// text with its first occurrence of from replaced by to; the test fails when from is missing.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) {
        ADD_FAILURE() << "fixture text lacks " << from;
        return text;
    }
    return text.replace(at, from.size(), to);
}

// Every field away from its default, lists with nothing selected, and window states that the
// values do not give.
inline Document variedDocument() {
    Document d;
    PanelConfig& c = d.config;
    for (int n = 1; n <= kInputCount; ++n) {
        InputSetting& s = c.input(n);
        s.inputType = n % 2 == 1 ? InputType::NC : InputType::NO;
        s.faultType = n % 3 == 0 ? FaultType::Auto : FaultType::Manual;
        s.outputType = n % 4 == 0 ? OutputType::Bell : OutputType::Buzzer;
        s.outputBoth = n % 5 == 0 ? OutputBoth::Both : OutputBoth::Single;
        s.faultIndicator = n % 7 == 0 ? FaultIndicator::Indicator : FaultIndicator::Fault;
        s.delay = n == 10 ? -1 : n % 13;
    }
    c.pointCount = 40;
    c.flashingRate = 875;
    c.autoAckEnabled = true;
    c.autoAckTime = 239;
    c.ringbackEnabled = false;
    c.ringbackTime = -1;
    c.commonDelay = -1;
    c.currentAddress = "12.5";
    c.newAddress = "\xC3\xBC\"7\\";  // u-umlaut, a quote and a backslash
    d = documentFor(c);
    d.editor.rows[6].sounderEnabled = true;  // input 7, an indicator, after "Both(Non)"
    d.editor.rows[1].resetEnabled = false;
    d.editor.secondLabelEnabled = false;
    d.editor.ringbackText = "abc";
    d.editor.commonDelayText = "9";
    d.editor.delayTexts[9] = "1,3";
    return d;
}

}  // namespace test
}  // namespace ornak
