#pragma once
// The marks the report's builder leaves in the formats of its headings and tables, and the
// page-break planner reads back from the laid-out document.

#include <QTextFormat>

namespace ornak::report_marks {

// What the planner looks for in the layout: a part's role, its section, and for a piece of
// a split table the index of its first row and how many header rows it repeats.
constexpr int kRoleProperty = QTextFormat::UserProperty + 1;
constexpr int kSectionProperty = QTextFormat::UserProperty + 2;
constexpr int kFirstRowProperty = QTextFormat::UserProperty + 3;
constexpr int kHeaderRowsProperty = QTextFormat::UserProperty + 4;
enum Role { Heading = 1, Table };

}  // namespace ornak::report_marks
