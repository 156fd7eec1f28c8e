#pragma once
// Splits CSV text (RFC 4180) into records and fields, remembering the line each starts on, so
// that a refusal can name the line and column of the field concerned.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ornak {

struct CsvField {
    std::string text;  // quotes removed, doubled quotes made single
    int line = 1;      // the line the field starts on, from 1
};

struct CsvRecord {
    std::vector<CsvField> fields;
    int line = 1;
};

// Where the text breaks the CSV rules: line from 1, column = the field's position in its
// record from 1.
struct CsvSyntaxError {
    int line = 1;
    int column = 1;
    std::string reason;
};

struct CsvRecords {
    std::vector<CsvRecord> records;
    int endLine = 1;  // the line on which a record after the last one would start
    std::optional<CsvSyntaxError> error;
};

// Records end with CRLF or LF (a CR alone is part of a field); the last one may end without.
// A field in double quotes may hold commas, quotes written twice and line ends. Lines with
// nothing on them are skipped. A UTF-8 byte order mark at the start is skipped.
CsvRecords splitCsv(std::string_view text);

}  // namespace ornak
