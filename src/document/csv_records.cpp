// The CSV tokenizer: one pass over the bytes, fields quoted or not, every line end counted
// so that fields and errors know their line.

#include "document/csv_records.h"

namespace ornak {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kQuote = '"';
constexpr char kSeparator = ',';

// Walks the text once: m_pos is the next unread byte and m_line the line it is on. run builds the
// records and asks readField for one field at a time; a field reader stops on the byte that ended
// the field, and run steps over separators and line ends outside quotes. The position is never
// reset, so an object serves one call of run.
class Splitter {
public:
    explicit Splitter(std::string_view text) : m_text(text) {
        // substr shortens itself to the text, so a text of fewer than three bytes simply does not
        // match. A mark left in place would become part of the first field, and a quote after it
        // would be refused as standing inside the field.
        if (m_text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            m_pos = kByteOrderMark.size();
        }
    }

    CsvRecords run() {
        CsvRecords out;
        while (m_pos < m_text.size()) {
            CsvRecord record;
            record.line = m_line;
            if (atLineEnd()) {  // nothing on this line
                skipLineEnd();
                continue;
            }
            for (;;) {
                CsvField field;
                field.line = m_line;
                const int column = static_cast<int>(record.fields.size()) + 1;
                // On a failure the record in progress is dropped, the records finished before it
                // stay in out, and endLine keeps its default.
                if (!readField(field.text, column, out)) {
                    return out;
                }
                record.fields.push_back(std::move(field));
                // After a separator another field is read even at the end of the text, so "a,"
                // gives two fields, the second empty.
                if (m_pos < m_text.size() && m_text[m_pos] == kSeparator) {
                    ++m_pos;
                    continue;
                }
                skipLineEnd();
                break;
            }
            out.records.push_back(std::move(record));
        }
        const bool endsWithLineEnd = !m_text.empty() && m_text.back() == '\n';
        out.endLine = endsWithLineEnd ? m_line : m_line + 1;
        return out;
    }

private:
    // Reads the byte at m_pos, so callers first check that it lies inside the text.
    bool atLineEnd() const {
        return m_text[m_pos] == '\n' ||
               (m_text[m_pos] == '\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n');
    }

    void skipLineEnd() {
        if (m_pos < m_text.size() && m_text[m_pos] == '\r') {
            ++m_pos;
        }
        if (m_pos < m_text.size() && m_text[m_pos] == '\n') {
            ++m_pos;
            ++m_line;
        }
    }

    bool fail(CsvRecords& out, int line, int column, std::string reason) {
        out.error = CsvSyntaxError{line, column, std::move(reason)};
        return false;
    }

    // Reads one field up to the separator, the line end or the end of the text.
    bool readField(std::string& text, int column, CsvRecords& out) {
        if (m_pos < m_text.size() && m_text[m_pos] == kQuote) {
            return readQuoted(text, column, out);
        }
        while (m_pos < m_text.size() && m_text[m_pos] != kSeparator && !atLineEnd()) {
            if (m_text[m_pos] == kQuote) {
                return fail(out, m_line, column,
                            "a quote inside a field that does not begin with one (put the whole "
                            "field in quotes and write the quote twice)");
            }
            text += m_text[m_pos++];
        }
        return true;
    }

    bool readQuoted(std::string& text, int column, CsvRecords& out) {
        // m_line moves on with each line end inside the quotes, so an unclosed field is reported
        // at the line where it opened.
        const int startLine = m_line;
        ++m_pos;  // the opening quote
        for (;;) {
            if (m_pos >= m_text.size()) {
                return fail(out, startLine, column, "a quoted field that is never closed");
            }
            const char c = m_text[m_pos++];
            if (c == kQuote) {
                // Two quotes in a row stand for one and the field goes on; a single one closes it.
                if (m_pos < m_text.size() && m_text[m_pos] == kQuote) {
                    text += kQuote;
                    ++m_pos;
                    continue;
                }
                break;
            }
            if (c == '\n') {
                ++m_line;
            }
            text += c;
        }
        // A CR without an LF after it is no line end, so it is refused here too.
        if (m_pos < m_text.size() && m_text[m_pos] != kSeparator && !atLineEnd()) {
            return fail(out, m_line, column, "text after the closing quote of a field");
        }
        return true;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_line = 1;
};

}  // namespace

CsvRecords splitCsv(std::string_view text) {
    return Splitter(text).run();
}

}  // namespace ornak
