#pragma once
// The 64 inputs as a spreadsheet (CSV, RFC 4180, UTF-8): a header line, then one line per
// input with the words of the configuration file:
//
//   input,contact,reset,sounder,use,mode,delay
//   1,NO,MANUAL,BUZZER,SINGLE,ALARM,0
//   2,NC,AUTO,BELL,SINGLE,INDICATOR,1.2
//
// A delay is in seconds as its list shows it, empty when nothing is selected. Reading accepts
// LF as well as CRLF line ends, a UTF-8 byte order mark, quoted fields, the header's names in
// any letter case, the input lines in any order and lines with nothing on them; it refuses a
// missing, repeated or unknown input, a missing or extra field, and any value that is not one
// of the words or delays, naming the line and the column. Values match exactly, as written.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/panel_config.h"

namespace ornak {

using InputSettings = std::array<InputSetting, kInputCount>;  // element n - 1 is input n

// Larger CSV files are refused before any byte is parsed.
constexpr std::size_t kMaxCsvBytes = 1024 * 1024;

struct CsvRefusal {
    int line = 1;        // from 1
    int column = 1;      // the field's position in its line from 1, as a spreadsheet's A, B, ...
    std::string reason;  // the whole text for a person, line and column included
};

struct CsvReadResult {
    std::optional<InputSettings> inputs;  // all 64, when the file was accepted
    CsvRefusal refusal;                   // why not, when inputs is empty

    bool ok() const { return inputs.has_value(); }
};

// Checks the whole file before it yields anything. Never throws.
CsvReadResult readInputsCsv(std::string_view bytes);

// The header and the 64 lines, each ended by CRLF. No field needs quotes.
std::string writeInputsCsv(const InputSettings& inputs);

}  // namespace ornak
