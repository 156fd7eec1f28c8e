#pragma once
// The configuration file (.ornak): one UTF-8 JSON object with a format name and version, the
// panel-wide settings, the 64 inputs and, where needed, the window states of an EditorState.
//
//   {
//     "format": "ORNAK-01 configuration",
//     "version": 1,
//     "pointCount": 24,
//     "flashRateMs": 250,
//     "autoAcknowledge": {"enabled": true, "seconds": 30},
//     "ringback": {"enabled": false, "minutes": 1},
//     "currentAddress": "1",
//     "newAddress": "1",
//     "commonDelay": 0,
//     "inputs": [
//       {"input": 1, "contact": "NO", "reset": "MANUAL", "sounder": "BUZZER", "use": "SINGLE",
//        "mode": "ALARM", "delay": 1.2},   (one line per input in the file, 64 of them)
//       ...
//     ],
//     "editor": {"secondLabelEnabled": false, "inputs": [{"input": 3, "sounderEnabled": true}]}
//   }
//
// A list that selects nothing is null (delays, commonDelay, seconds, minutes). Delays are in
// seconds as the list shows them; seconds and minutes are the numbers the lists show (1 to
// 240, 1 to 120). "newAddress" and "commonDelay" may be left out (then "1" and 0, as in a new
// window); "editor" and every field in it may be left out (then the states the values give,
// see documentFor); every other field is required. Unknown fields are ignored.
//
// Reading and writing work on bytes; opening and saving files is the caller's.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "document/document.h"

namespace ornak {

constexpr std::string_view kFormatName = "ORNAK-01 configuration";
constexpr int kFormatVersion = 1;
constexpr std::string_view kFileExtension = ".ornak";
// Larger files are refused before any byte is parsed.
constexpr std::size_t kMaxFileBytes = 1024 * 1024;

enum class FileProblem {
    TooLarge,        // more than kMaxFileBytes
    NotJson,         // line and column say where
    TooDeep,         // arrays or objects nested beyond any configuration
    DuplicateField,  // one object names a field twice
    OtherFormat,     // no object, or another format name
    NewerVersion,    // a format version this editor does not know yet
    MissingField,
    WrongType,
    OutOfRange,  // a number or word outside its list
    Unreadable,  // anything else (no memory)
};

struct FileRefusal {
    FileProblem problem = FileProblem::Unreadable;
    // The field concerned, as "inputs[5].delay": keys joined by points, array elements in
    // brackets counted from 0 (inputs[5] is input 6). Empty when the whole file is concerned.
    std::string path;
    // Where a NotJson file breaks: line from 1, column in characters from 1; 0 otherwise.
    int line = 0;
    int column = 0;
    // The whole refusal for a person, path and position included.
    std::string reason;
};

struct FileReadResult {
    std::optional<Document> document;  // set when the file was accepted
    FileRefusal refusal;               // why not, when document is empty

    bool ok() const { return document.has_value(); }
};

// Reads a configuration file's bytes. Never throws; every refusal is a value.
FileReadResult readConfigFile(std::string_view bytes);

// The file's bytes: keys in a fixed order, two-space indentation, one line per input, a final
// newline. The "editor" object holds only what differs from the states the values give, and
// is left out when nothing does. Indexes outside their lists are written as null, as a list
// shows them: nothing selected; a point count or flash rate outside its list is written as it
// is, and reading refuses it. Reading the bytes gives the document back, but for typed texts
// of lists that have an entry selected, which are not kept.
std::string writeConfigFile(const Document& document);

}  // namespace ornak
