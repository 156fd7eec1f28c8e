// Reads and writes the inputs as CSV. A read checks every line before it returns anything,
// so a refused file changes nothing, and names the first line and column that is wrong.

#include "document/inputs_csv.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "document/csv_records.h"
#include "document/file_words.h"
#include "protocol/quoted_text.h"

namespace ornak {

namespace {

constexpr std::string_view kInputColumn = "input";
constexpr std::string_view kDelayColumn = "delay";
// The input number and the delay enclose the word settings: 2 + 5 = 7. A new entry in kInputWords
// widens the header, the reader and the writer together.
constexpr std::size_t kColumnCount = 2 + kInputWords.size();
constexpr std::string_view kLineEnd = "\r\n";

// Columns count from 1, so column 2 is kInputWords[0] and column 6 is kInputWords[4]. The caller
// must stay within 1 to kColumnCount; any other value would index outside the array.
std::string_view columnName(std::size_t column) {
    if (column == 1) {
        return kInputColumn;
    }
    if (column == kColumnCount) {
        return kDelayColumn;
    }
    return inputWordKey(kInputWords[column - 2]);
}

std::string header() {
    std::string out;
    for (std::size_t column = 1; column <= kColumnCount; ++column) {
        out += (column > 1 ? "," : "") + std::string(columnName(column));
    }
    return out;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads b for the whole length of a. The casts
    // matter because std::tolower is undefined for the negative values that non-ASCII bytes have
    // where char is signed.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Thrown inside the reader only, and turned into its result before readInputsCsv returns.
struct Refused {
    CsvRefusal refusal;
};

[[noreturn]] void refuseAt(int line, std::size_t column, const std::string& where,
                           const std::string& what) {
    throw Refused{
        {line, static_cast<int>(column), "The CSV file is refused: " + where + ": " + what + "."}};
}

// A refusal about the field in the given column of a line.
[[noreturn]] void refuse(int line, std::size_t column, const std::string& what) {
    std::string where = "line " + std::to_string(line) + ", column " + std::to_string(column);
    // A surplus field, such as one in column 8, has no name, and columnName must not be asked for
    // one.
    if (column <= kColumnCount) {
        where += " (" + std::string(columnName(column)) + ")";
    }
    refuseAt(line, column, where, what);
}

// A refusal about the whole file, reported at its start.
[[noreturn]] void refuseFile(const std::string& what) {
    refuseAt(1, 1, "line 1, column 1", what);
}

// The line shape that every refusal about fields repeats.
std::string expectedLine() {
    return "each line has the " + std::to_string(kColumnCount) + " fields " + header();
}

void checkFieldCount(const CsvRecord& record) {
    const std::size_t count = record.fields.size();
    if (count < kColumnCount) {
        // An absent field has no line of its own, so the last present one lends its line. With 4
        // fields the refusal names column 5, "mode". The record must hold at least one field.
        refuse(record.fields.back().line, count + 1, "missing; " + expectedLine());
    }
    if (count > kColumnCount) {
        refuse(record.fields[kColumnCount].line, kColumnCount + 1,
               "one field too many; " + expectedLine());
    }
}

void checkHeader(const CsvRecord& record) {
    // Names are checked before the count, so a header split by semicolons, which arrives as the
    // single field "input;contact;...", gets the hint about commas instead of a complaint about
    // missing fields.
    for (std::size_t column = 1; column <= std::min(record.fields.size(), kColumnCount); ++column) {
        const CsvField& field = record.fields[column - 1];
        if (!sameIgnoringCase(field.text, columnName(column))) {
            std::string what = "the header names this column " +
                               quotedForReason(columnName(column)) + ", not " +
                               quotedForReason(field.text);
            if (field.text.find(';') != std::string::npos) {
                what += " (the fields must be separated by commas)";
            }
            refuse(field.line, column, what);
        }
    }
    checkFieldCount(record);
}

// The number a field of digits spells ("7", "07"), capped beyond the last input so that a
// long run of digits cannot overflow; 0 for an empty field or any other character.
int digitsValue(std::string_view text) {
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return 0;
        }
        // The cap is 65, so the sum before it never exceeds 65 * 10 + 9 = 659. Once capped,
        // further digits keep it at 65, and a long number cannot fall back into the valid range.
        number = std::min(number * 10 + (c - '0'), kInputCount + 1);
    }
    return number;
}

int inputNumber(const CsvField& field) {
    const int number = digitsValue(field.text);
    if (number < 1 || number > kInputCount) {
        refuse(field.line, 1,
               quotedForReason(field.text) + " is not an input number (1 to " +
                   std::to_string(kInputCount) + ")");
    }
    return number;
}

// Needs a record that checkFieldCount has passed, since the fields are indexed without a check.
// Word i stands in fields[i + 1] and is reported as column i + 2: "contact" is fields[1], column
// 2.
InputSetting inputSetting(const CsvRecord& record) {
    InputSetting input;
    for (std::size_t i = 0; i < kInputWords.size(); ++i) {
        const CsvField& field = record.fields[i + 1];
        if (!setInputWord(input, kInputWords[i], field.text)) {
            refuse(field.line, i + 2,
                   quotedForReason(field.text) + " is not " + inputWordChoices(kInputWords[i]));
        }
    }
    const CsvField& delay = record.fields[kColumnCount - 1];
    if (delay.text.empty()) {
        // -1 means nothing selected. The writer turns it into an empty field, so the state
        // survives writing and reading.
        input.delay = -1;
    } else if (const std::optional<int> index = delayIndexFromText(delay.text)) {
        // "1.2" becomes 12 tenths and then index 6; "1.3" falls between two entries and is
        // refused.
        input.delay = *index;
    } else {
        refuse(delay.line, kColumnCount,
               quotedForReason(delay.text) + " is not an input delay (" +
                   std::string(kDelayChoices) + ", empty for none)");
    }
    return input;
}

// Works on local arrays and leaves by throwing Refused at the first problem it meets, so a partly
// filled result never reaches the caller.
InputSettings readInputs(std::string_view bytes) {
    if (bytes.size() > kMaxCsvBytes) {
        refuseFile("the file has " + std::to_string(bytes.size()) + " bytes; at most " +
                   std::to_string(kMaxCsvBytes) + " (1 MiB) are read");
    }
    const CsvRecords split = splitCsv(bytes);
    if (split.error) {
        refuse(split.error->line, static_cast<std::size_t>(split.error->column),
               split.error->reason);
    }
    // Also guards the front() below, which needs a record.
    if (split.records.empty()) {
        refuseFile("the file is empty; it needs the header " + header() +
                   " and a line for each of "
                   "the " +
                   std::to_string(kInputCount) + " inputs");
    }
    checkHeader(split.records.front());

    InputSettings inputs{};
    std::array<int, kInputCount> lineOf{};  // 0 while an input has no line yet
    for (std::size_t r = 1; r < split.records.size(); ++r) {
        const CsvRecord& record = split.records[r];
        const int n = inputNumber(record.fields.front());
        const auto slot = static_cast<std::size_t>(n - 1);
        // Repeats are found by number, not by text, so "7" and "07" count as the same input.
        if (lineOf[slot] != 0) {
            refuse(record.fields.front().line, 1,
                   "input " + std::to_string(n) + " is given again (first on line " +
                       std::to_string(lineOf[slot]) + ")");
        }
        // Must come before inputSetting, which relies on all seven fields being there. A short
        // line with a bad or repeated number is refused for the number first.
        checkFieldCount(record);
        inputs[slot] = inputSetting(record);
        lineOf[slot] = record.line;
    }

    // A missing input is reported at the end of the file, where its line would have to go.
    for (int n = 1; n <= kInputCount; ++n) {
        // The lowest missing input is the one named. Passing this loop proves that each slot was
        // filled from a line, so no default setting is returned as if it had been read.
        if (lineOf[static_cast<std::size_t>(n - 1)] == 0) {
            refuse(split.endLine, 1,
                   "input " + std::to_string(n) +
                       " has no line; the file needs one for each of "
                       "the inputs 1 to " +
                       std::to_string(kInputCount));
        }
    }
    return inputs;
}

}  // namespace

CsvReadResult readInputsCsv(std::string_view bytes) {
    CsvReadResult result;
    try {
        result.inputs = readInputs(bytes);
    } catch (const Refused& refused) {
        // Refused does not derive from std::exception and needs its own handler. In both handlers
        // inputs is still empty, because it is assigned only after readInputs has returned.
        result.refusal = refused.refusal;
    } catch (const std::exception& error) {
        // Other failures, such as running out of memory, have no place in the file and are
        // reported at its start.
        result.refusal = {1, 1, std::string("The CSV file could not be read: ") + error.what()};
    }
    return result;
}

// Takes its column order from header() and kInputWords, as the reader does, so the two stay in
// step.
std::string writeInputsCsv(const InputSettings& inputs) {
    std::string out = header() + std::string(kLineEnd);
    for (int n = 1; n <= kInputCount; ++n) {
        const InputSetting& input = inputs[static_cast<std::size_t>(n - 1)];
        out += std::to_string(n);
        for (InputWord field : kInputWords) {
            out += "," + std::string(inputWordText(input, field));
        }
        // With no delay selected the line ends in a comma, as in
        // "5,NO,MANUAL,BUZZER,SINGLE,ALARM,", which still counts as seven fields.
        out += "," + delaySecondsText(input.delay) + std::string(kLineEnd);
    }
    return out;
}

}  // namespace ornak
