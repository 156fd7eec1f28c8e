// Reads a configuration file: checks the size, the JSON, the format and its version, then
// every field against its type and its list, and refuses with the first problem it meets.

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "document/config_file.h"
#include "document/file_keys.h"
#include "document/file_words.h"
#include "document/json_tree.h"
#include "protocol/quoted_text.h"
#include "model/value_lists.h"

namespace ornak {

namespace {

using Json = nlohmann::json;
namespace keys = file_keys;

// Thrown inside the reader only, and turned into its result before readConfigFile returns.
struct Refused {
    FileRefusal refusal;
};

// Matches the panel's own list only. A path such as "editor.inputs[2].input" does not start with
// it and gets no input number, since there the position says nothing about which input is meant.
constexpr std::string_view kInputsPrefix = "inputs[";

// "inputs[5].delay (input 6)": the input number beside the element of the inputs list.
std::string describePath(const std::string& path) {
    // Tests for the prefix at position 0 only.
    if (path.rfind(kInputsPrefix, 0) != 0) {
        return path;
    }
    const std::size_t close = path.find(']');
    // The paths come from element(), so digits follow the bracket. stoi stops at the first
    // character that is no digit: "inputs[5].delay" gives 5, shown as input 6.
    const int element = std::stoi(path.substr(kInputsPrefix.size(), close));
    return path + " (input " + std::to_string(element + 1) + ")";
}

// Never returns, and callers rely on that: required() dereferences its pointer right after the
// null check. The path must not be empty, as it opens the reason; what is given without a final
// point.
[[noreturn]] void refuse(FileProblem problem, const std::string& path, const std::string& what) {
    FileRefusal refusal;
    refusal.problem = problem;
    refusal.path = path;
    refusal.reason = describePath(path) + ": " + what + ".";
    throw Refused{std::move(refusal)};
}

// For problems of the file as a whole: path stays empty and the caller gives the full sentence,
// point included.
[[noreturn]] void refuseFile(FileProblem problem, const std::string& reason) {
    FileRefusal refusal;
    refusal.problem = problem;
    refusal.reason = reason;
    throw Refused{std::move(refusal)};
}

// An empty path stands for the root object, so its fields get no leading point: "version", but
// "inputs[5].delay" below an element.
std::string member(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// The index counts from 0, as FileRefusal::path promises.
std::string element(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// Worded to follow "found" in a refusal. The default takes in the library's signed, unsigned and
// floating kinds, which a person sees as one.
std::string typeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "true or false";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "a number";
    }
}

// The number as the file wrote it, near enough for a reason.
std::string numberText(const Json& value) {
    return value.dump();
}

// Tells an absent field (nullptr) from one that holds null (a pointer to a null value); optional
// fields depend on the difference. The pointer leads into the parsed tree and is valid only as
// long as that tree.
const Json* find(const Json& object, std::string_view key) {
    const auto it = object.find(std::string(key));
    return it == object.end() ? nullptr : &*it;
}

// A field holding null counts as present here. Whether null is allowed is left to the reader of
// the value, so "delay": null passes and "pointCount": null is refused as a wrong type.
const Json& required(const Json& object, const std::string& path, std::string_view key) {
    const Json* value = find(object, key);
    if (value == nullptr) {
        refuse(FileProblem::MissingField, member(path, key), "missing");
    }
    return *value;
}

// Must run before value.get: on another type the library throws its own exception, which would
// reach the caller as Unreadable without the field's path.
void expectType(bool matches, const Json& value, const std::string& path, const char* expected) {
    if (!matches) {
        refuse(FileProblem::WrongType, path,
               std::string("expected ") + expected + ", found " + typeName(value));
    }
}

// Hands back the same reference, so that check and use fit in one expression without copying the
// subtree.
const Json& asObject(const Json& value, const std::string& path) {
    expectType(value.is_object(), value, path, "an object");
    return value;
}

const Json& asArray(const Json& value, const std::string& path) {
    expectType(value.is_array(), value, path, "an array");
    return value;
}

bool asBool(const Json& value, const std::string& path) {
    expectType(value.is_boolean(), value, path, "true or false");
    return value.get<bool>();
}

std::string asText(const Json& value, const std::string& path) {
    expectType(value.is_string(), value, path, "a text");
    return value.get<std::string>();
}

// A whole number within what any list here could hold: an integer, or a number without a
// fraction such as 15.0. Nothing for 1.5 or a number beyond the range of an int.
std::optional<int> wholeNumber(const Json& value) {
    constexpr double kLimit = std::numeric_limits<int>::max();
    // Integers beyond 2^53 lose digits as a double, but those lie far beyond kLimit anyway.
    const double number = value.get<double>();
    // These tests must come before the cast, which is undefined for a value that does not fit an
    // int. 15.0 passes as 15; 1.5 fails on its fraction and 3000000000 on the limit.
    if (!std::isfinite(number) || std::floor(number) != number || std::fabs(number) > kLimit) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

// A number that must be one of a list of whole numbers; what names the list in a refusal.
template <typename Accept>
int asWhole(const Json& value, const std::string& path, Accept accept, const std::string& what) {
    // A text is a WrongType, while a number that is fractional, too large or not in the list is
    // OutOfRange: 1.5 as a point count gives "1.5 is not a point count ...".
    expectType(value.is_number(), value, path, "a number");
    const std::optional<int> number = wholeNumber(value);
    if (!number || !accept(*number)) {
        refuse(FileProblem::OutOfRange, path, numberText(value) + " is not " + what);
    }
    return *number;
}

// A time list entry given as the number it shows (1 to count), or null for none.
int asTimeIndex(const Json& value, const std::string& path, int count, const char* unit) {
    // -1 is the index of a list with nothing selected.
    if (value.is_null()) {
        return -1;
    }
    // Checked here although asWhole checks again, so that the refusal also names null as a choice.
    expectType(value.is_number(), value, path, "a number or null");
    const auto inList = [count](int n) { return n >= 1 && n <= count; };
    const int shown =
        asWhole(value, path, inList,
                "one of the times 1 to " + std::to_string(count) + " " + unit + " (null for none)");
    // The list shows 1 first, at index 0: 30 seconds in the file is index 29.
    return shown - 1;
}

// A delay in seconds as its list shows it, or null for none.
int asDelayIndex(const Json& value, const std::string& path) {
    if (value.is_null()) {
        return -1;
    }
    expectType(value.is_number(), value, path, "a number or null");
    // Delays have fractions, such as 1.2, so they are looked up as seconds and do not go through
    // wholeNumber.
    const std::optional<int> index = delayIndexFromSeconds(value.get<double>());
    if (!index) {
        refuse(FileProblem::OutOfRange, path,
               numberText(value) + " is not an input delay (" + std::string(kDelayChoices) +
                   ", null for none)");
    }
    return *index;
}

// Runs before any other field is read, so that some other JSON file is refused as another format
// and not for a missing point count.
void readFormat(const Json& root) {
    if (!root.is_object()) {
        refuseFile(FileProblem::OtherFormat,
                   "The file is not an ORNAK-01 configuration: it holds " + typeName(root) +
                       ", not an object.");
    }
    const Json* format = find(root, keys::kFormat);
    if (format == nullptr) {
        refuseFile(FileProblem::OtherFormat,
                   "The file is not an ORNAK-01 configuration: it names no \"format\".");
    }
    // The type test must stand first: get on a value that is no text would throw.
    if (!format->is_string() || format->get<std::string>() != kFormatName) {
        const std::string named =
            format->is_string() ? quotedForReason(format->get<std::string>()) : typeName(*format);
        refuseFile(FileProblem::OtherFormat,
                   "The file is not an ORNAK-01 configuration: its format is " + named + ".");
    }

    const std::string path(keys::kVersion);
    const Json& version = required(root, "", keys::kVersion);
    expectType(version.is_number(), version, path, "a number");
    // Compared as a double before the whole-number test, so that a version too large for an int,
    // or one like 1.5, is still reported as newer. What passes here and is not 1, such as 0 or
    // 0.5, is refused below as out of range.
    if (version.get<double>() > kFormatVersion) {
        refuse(FileProblem::NewerVersion, path,
               "the file has format version " + numberText(version) +
                   ", made by a newer editor; this editor reads version " +
                   std::to_string(kFormatVersion));
    }
    const std::optional<int> number = wholeNumber(version);
    if (!number || *number < 1) {
        refuse(FileProblem::OutOfRange, path,
               numberText(version) + " is not a format version (1 to " +
                   std::to_string(kFormatVersion) + ")");
    }
}

void readPanel(const Json& root, PanelConfig& config) {
    // The cast loses nothing: asWhole returns only accepted counts, and these end at 64.
    config.pointCount = static_cast<std::uint8_t>(
        asWhole(required(root, "", keys::kPointCount), std::string(keys::kPointCount), isPointCount,
                "a point count (16, 24, 32, 40, 48, 56 or 64)"));
    config.flashingRate =
        asWhole(required(root, "", keys::kFlashRate), std::string(keys::kFlashRate), isFlashingRate,
                "a flash rate (125 to 1000 ms in steps of 125)");

    // Both timed settings have the same shape in the file, a switch and a time, and differ only in
    // names, list length and target. The pointers lead into config, so the table must not outlive
    // this call.
    struct Timed {
        std::string_view key;
        std::string_view unitKey;
        int count;
        const char* unit;
        bool* enabled;
        int* index;
    };
    const Timed timed[] = {
        {keys::kAutoAck, keys::kSeconds, AutoAckTimeList::kCount, "seconds", &config.autoAckEnabled,
         &config.autoAckTime},
        {keys::kRingback, keys::kMinutes, RingbackTimeList::kCount, "minutes",
         &config.ringbackEnabled, &config.ringbackTime},
    };
    for (const Timed& t : timed) {
        // The key doubles as the path, since both objects lie directly in the root.
        const std::string path(t.key);
        const Json& object = asObject(required(root, "", t.key), path);
        *t.enabled = asBool(required(object, path, keys::kEnabled), member(path, keys::kEnabled));
        *t.index = asTimeIndex(required(object, path, t.unitKey), member(path, t.unitKey), t.count,
                               t.unit);
    }

    // Any text is accepted, even an empty one or one that is no number; only the type is checked.
    config.currentAddress =
        asText(required(root, "", keys::kCurrentAddress), std::string(keys::kCurrentAddress));
    // When absent, the value of the fresh configuration stays.
    if (const Json* newAddress = find(root, keys::kNewAddress)) {
        config.newAddress = asText(*newAddress, std::string(keys::kNewAddress));
    }
    // Absent and null differ: absent keeps the default of the fresh configuration, null selects
    // nothing (-1).
    if (const Json* commonDelay = find(root, keys::kCommonDelay)) {
        config.commonDelay = asDelayIndex(*commonDelay, std::string(keys::kCommonDelay));
    }
}

void readInputs(const Json& root, PanelConfig& config) {
    const std::string path(keys::kInputs);
    const Json& inputs = asArray(required(root, "", keys::kInputs), path);
    // The length is settled before the loop, which then indexes without further checks. A list of
    // 60 is refused at "inputs[60]", the first element missing, shown as input 61.
    if (inputs.size() < kInputCount) {
        refuse(FileProblem::MissingField, element(path, inputs.size()),
               "missing: the panel has " + std::to_string(kInputCount) +
                   " inputs, the file lists " + std::to_string(inputs.size()));
    }
    // The path names the first surplus element, "inputs[64]".
    if (inputs.size() > kInputCount) {
        refuse(FileProblem::OutOfRange, element(path, kInputCount),
               "one input too many: the panel has " + std::to_string(kInputCount) +
                   ", the file lists " + std::to_string(inputs.size()));
    }
    for (int n = 1; n <= kInputCount; ++n) {
        const std::string at = element(path, static_cast<std::size_t>(n - 1));
        const Json& object = asObject(inputs[static_cast<std::size_t>(n - 1)], at);
        const auto isThisInput = [n](int number) { return number == n; };
        // Called for its check alone; the number is not needed, as the position already gives it.
        // A third element that says input 4 is refused at "inputs[2].input", so a swapped or
        // deleted line cannot shift settings to other inputs.
        asWhole(required(object, at, keys::kInput), member(at, keys::kInput), isThisInput,
                "the input number " + std::to_string(n) +
                    " expected here (the inputs are listed in order, 1 to " +
                    std::to_string(kInputCount) + ")");
        InputSetting& input = config.input(n);
        for (InputWord field : kInputWords) {
            const std::string fieldPath = member(at, inputWordKey(field));
            const std::string word = asText(required(object, at, inputWordKey(field)), fieldPath);
            // False means that the word is not one of the field's choices.
            if (!setInputWord(input, field, word)) {
                refuse(FileProblem::OutOfRange, fieldPath,
                       quotedForReason(word) + " is not " + inputWordChoices(field));
            }
        }
        // Required, but it may be null: an input with no delay selected must say so.
        input.delay = asDelayIndex(required(object, at, keys::kDelay), member(at, keys::kDelay));
    }
}

// A text the window keeps only for a list with nothing selected.
void readListText(const Json& editor, const std::string& path, std::string_view key, int index,
                  std::string& text) {
    if (const Json* value = find(editor, key)) {
        // Read before the index is looked at, so a value of the wrong type is refused even where
        // the text would be dropped.
        const std::string given = asText(*value, member(path, key));
        // With an entry selected the text is ignored without a refusal, as the entry decides what
        // the list shows.
        if (index == -1) {
            text = given;
        }
    }
}

void readOptionalBool(const Json& object, const std::string& path, std::string_view key,
                      bool& value) {
    // An absent field leaves value untouched; null is not absent and is refused as a wrong type.
    if (const Json* given = find(object, key)) {
        value = asBool(*given, member(path, key));
    }
}

void readEditor(const Json& root, Document& document) {
    const PanelConfig& config = document.config;
    EditorState& editor = document.editor;
    // Every row first gets the states its values give, so the file needs to name only the
    // exceptions. This reads the inputs' settings and therefore has to follow readInputs.
    for (int n = 1; n <= kInputCount; ++n) {
        editor.rows[static_cast<std::size_t>(n - 1)] = derivedRowControls(config.input(n));
    }
    const Json* found = find(root, keys::kEditor);
    if (found == nullptr) {
        return;
    }
    const std::string path(keys::kEditor);
    const Json& object = asObject(*found, path);
    readOptionalBool(object, path, keys::kSecondLabelEnabled, editor.secondLabelEnabled);
    readOptionalBool(object, path, keys::kMinuteLabelEnabled, editor.minuteLabelEnabled);
    readListText(object, path, keys::kAutoAckText, config.autoAckTime, editor.autoAckText);
    readListText(object, path, keys::kRingbackText, config.ringbackTime, editor.ringbackText);
    readListText(object, path, keys::kCommonDelayText, config.commonDelay, editor.commonDelayText);

    // Unlike the panel's list, this one may be short, empty or in any order; each element says
    // which input it means.
    const Json* rows = find(object, keys::kInputs);
    if (rows == nullptr) {
        return;
    }
    const std::string rowsPath = member(path, keys::kInputs);
    asArray(*rows, rowsPath);
    // Holds the input numbers met so far. A second element for input 3 would otherwise quietly
    // override the first; it is refused at that element's "input" field.
    std::set<int> seen;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const std::string at = element(rowsPath, i);
        const Json& row = asObject((*rows)[i], at);
        const auto isInput = [](int n) { return n >= 1 && n <= kInputCount; };
        const int n = asWhole(required(row, at, keys::kInput), member(at, keys::kInput), isInput,
                              "an input number (1 to " + std::to_string(kInputCount) + ")");
        if (!seen.insert(n).second) {
            refuse(FileProblem::DuplicateField, member(at, keys::kInput),
                   "input " + std::to_string(n) + " is listed twice");
        }
        // Found by the number in the element, not by its position i: the first element may well be
        // input 40. Fields it leaves out keep the derived states.
        RowControls& controls = editor.rows[static_cast<std::size_t>(n - 1)];
        readOptionalBool(row, at, keys::kResetEnabled, controls.resetEnabled);
        readOptionalBool(row, at, keys::kBothEnabled, controls.bothEnabled);
        readOptionalBool(row, at, keys::kSounderEnabled, controls.sounderEnabled);
        readListText(row, at, keys::kDelayText, config.input(n).delay,
                     editor.delayTexts[static_cast<std::size_t>(n - 1)]);
    }
}

// Every step throws Refused at its first problem, so a document is returned only when all of them
// passed; no half-filled one gets out.
Document readDocument(std::string_view bytes) {
    // Stands before the parser so that a huge file costs no parsing time or memory. Exactly
    // kMaxFileBytes is still accepted.
    if (bytes.size() > kMaxFileBytes) {
        refuseFile(FileProblem::TooLarge, "The file has " + std::to_string(bytes.size()) +
                                              " bytes; a configuration file has at most " +
                                              std::to_string(kMaxFileBytes) + " (1 MiB).");
    }
    JsonTree tree = parseJsonTree(bytes);
    // The parser reports by value; throwing its refusal here sends it the same way as the others,
    // with the line and column it carries.
    if (tree.refusal) {
        throw Refused{std::move(*tree.refusal)};
    }
    readFormat(tree.root);
    // The order matters from here: readEditor derives row states from the inputs and looks at the
    // selected times and delays, so the panel and the inputs must be read before it.
    Document document;
    readPanel(tree.root, document.config);
    readInputs(tree.root, document.config);
    readEditor(tree.root, document);
    return document;
}

}  // namespace

FileReadResult readConfigFile(std::string_view bytes) {
    FileReadResult result;
    try {
        // When readDocument throws, this assignment does not happen and document stays empty,
        // which is what ok() tests.
        result.document = readDocument(bytes);
    } catch (const Refused& refused) {
        // Refused does not derive from std::exception, so it needs this handler of its own; the
        // one below would not catch it.
        result.refusal = refused.refusal;
    } catch (const std::exception& error) {
        // Reached by failures that no check above turned into a refusal, such as running out of
        // memory; path, line and column keep their empty values.
        result.refusal.problem = FileProblem::Unreadable;
        result.refusal.reason = std::string("The file could not be read: ") + error.what() + ".";
    }
    return result;
}

}  // namespace ornak
