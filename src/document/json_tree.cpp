// Builds the JSON tree event by event, so that a duplicate field and excessive nesting are
// refused with the path where they occur, and a syntax error with its line and column.

#include "document/json_tree.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "protocol/quoted_text.h"

namespace ornak {

namespace {

using Json = nlohmann::json;

// A path made of keys nobody knows can be long; the reason shows its start.
constexpr std::size_t kShownPathCharacters = 300;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Line from 1 and column in characters from 1 of the byte at offset (the end of the text when
// offset is past it). A byte order mark, which editors do not show, takes no column.
std::pair<int, int> lineAndColumn(std::string_view text, std::size_t offset) {
    int line = 1;
    int column = 1;
    const std::size_t start =
        text.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
    const std::size_t end = std::min(offset, text.size());
    for (std::size_t i = start; i < end; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == '\n') {
            ++line;
            column = 1;
        } else if ((b & 0xC0U) != 0x80U) {  // continuation bytes belong to the character
            ++column;
        }
    }
    return {line, column};
}

// The parser's own words for what is wrong, without its prefix and position (which we give
// ourselves, in characters), and without its echo of the last token read, which can be long
// and may hold any bytes.
std::string parserDescription(const std::string& what) {
    std::string text = what;
    const std::size_t column = text.find("column ");
    if (column != std::string::npos) {
        const std::size_t colon = text.find(": ", column);
        if (colon != std::string::npos) {
            text = text.substr(colon + 2);
        }
    } else if (const std::size_t bracket = text.find("] "); bracket != std::string::npos) {
        text = text.substr(bracket + 2);
    }
    const std::size_t lastRead = text.find("; last read: ");
    if (lastRead != std::string::npos) {
        const std::size_t expected = text.find("; expected ", lastRead);
        text = text.substr(0, lastRead) +
               (expected != std::string::npos ? text.substr(expected) : std::string());
    }
    // Keeps the message printable even if the parser quotes raw bytes in it.
    return printableText(text);
}

class TreeBuilder : public nlohmann::json_sax<Json> {
public:
    explicit TreeBuilder(std::string_view text) : m_text(text) {}

    Json& root() { return m_root; }
    std::optional<FileRefusal>& refusal() { return m_refusal; }

    bool null() override { return put(Json(nullptr)); }
    bool boolean(bool value) override { return put(Json(value)); }
    bool number_integer(number_integer_t value) override { return put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return put(Json(value)); }
    bool number_float(number_float_t value, const string_t& /*text*/) override {
        return put(Json(value));
    }
    bool string(string_t& value) override { return put(Json(std::move(value))); }
    bool binary(binary_t& value) override { return put(Json::binary(std::move(value))); }

    bool start_object(std::size_t /*elements*/) override { return open(Json::object()); }
    bool key(string_t& name) override {
        Open& top = m_open.back();
        if (!top.keys.insert(name).second) {
            top.key = name;
            refuse(FileProblem::DuplicateField, "the field is given twice");
            return false;
        }
        top.key = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t /*elements*/) override { return open(Json::array()); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t position, const std::string& /*lastToken*/,
                     const nlohmann::detail::exception& error) override {
        // position counts the characters read, the offending one included.
        const auto [line, column] = lineAndColumn(m_text, position == 0 ? 0 : position - 1);
        FileRefusal refusal;
        refusal.problem = FileProblem::NotJson;
        refusal.line = line;
        refusal.column = column;
        refusal.reason = "The file is not JSON: line " + std::to_string(line) + ", column " +
                         std::to_string(column) + ": " + parserDescription(error.what()) + ".";
        m_refusal = std::move(refusal);
        return false;
    }

private:
    struct Open {
        Json* container = nullptr;
        std::set<std::string> keys;  // of an object, so far
        std::string key;             // of an object: the field being read
    };

    // Where the value being read goes: "inputs[5].delay". An array holds its open element
    // as its last one already; the innermost array has not received the value being read.
    std::string path() const {
        std::string out;
        for (std::size_t i = 0; i < m_open.size(); ++i) {
            const Json& container = *m_open[i].container;
            if (container.is_object()) {
                out += (out.empty() ? "" : ".") + m_open[i].key;
            } else {
                const bool innermost = i + 1 == m_open.size();
                out += "[" + std::to_string(container.size() - (innermost ? 0 : 1)) + "]";
            }
        }
        return out;
    }

    void refuse(FileProblem problem, const std::string& what) {
        FileRefusal refusal;
        refusal.problem = problem;
        refusal.path = path();
        refusal.reason = printableText(refusal.path, kShownPathCharacters) + ": " + what + ".";
        m_refusal = std::move(refusal);
    }

    // Places value in the open container (or as the root) and returns where it now lives.
    // Elements of an array are only appended once the previous one is complete, so the
    // pointers held for open containers stay valid.
    Json* place(Json&& value) {
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Json& container = *m_open.back().container;
        if (container.is_object()) {
            Json& slot = container[m_open.back().key];
            slot = std::move(value);
            return &slot;
        }
        container.push_back(std::move(value));
        return &container.back();
    }

    bool put(Json&& value) {
        place(std::move(value));
        return true;
    }

    bool open(Json&& container) {
        if (m_open.size() >= kMaxJsonDepth) {
            refuse(FileProblem::TooDeep, "arrays and objects are nested more than " +
                                             std::to_string(kMaxJsonDepth) +
                                             " deep; no configuration file is");
            return false;
        }
        Json* placed = place(std::move(container));
        m_open.push_back(Open{placed, {}, {}});
        return true;
    }

    bool close() {
        m_open.pop_back();
        return true;
    }

    std::string_view m_text;
    Json m_root;
    std::vector<Open> m_open;
    std::optional<FileRefusal> m_refusal;
};

// The parser takes a NUL byte for the end of the text, so whatever follows one would be left
// unread: a NUL is refused where the parser stopped at it, or where it stands after the value.
std::optional<FileRefusal> nulRefusal(std::string_view text,
                                      const std::optional<FileRefusal>& parsed) {
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos) {
        return std::nullopt;
    }
    const auto [line, column] = lineAndColumn(text, nul);
    if (parsed && std::make_pair(parsed->line, parsed->column) < std::make_pair(line, column)) {
        return std::nullopt;  // the text is wrong before the NUL already
    }
    FileRefusal refusal;
    refusal.problem = FileProblem::NotJson;
    refusal.line = line;
    refusal.column = column;
    refusal.reason = "The file is not JSON: line " + std::to_string(line) + ", column " +
                     std::to_string(column) + ": a NUL byte, which no configuration file holds.";
    return refusal;
}

}  // namespace

JsonTree parseJsonTree(std::string_view text) {
    TreeBuilder builder(text);
    const bool complete = Json::sax_parse(text, &builder);
    if (std::optional<FileRefusal> nul = nulRefusal(text, builder.refusal())) {
        JsonTree tree;
        tree.refusal = std::move(nul);
        return tree;
    }
    JsonTree tree;
    if (!complete) {
        tree.refusal = std::move(builder.refusal());
        if (!tree.refusal) {
            tree.refusal = FileRefusal{FileProblem::NotJson, {}, 0, 0, "The file is not JSON."};
        }
        return tree;
    }
    tree.root = std::move(builder.root());
    return tree;
}

}  // namespace ornak
