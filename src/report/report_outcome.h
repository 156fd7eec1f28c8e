#pragma once
// How a report's output went: its pages, or the reason it was not written or printed.

#include <QString>

namespace ornak {

struct ReportOutcome {
    int pageCount = 0;
    QString error;  // empty when the report was written or printed
    bool ok() const { return error.isEmpty(); }
};

}  // namespace ornak
