// Text and CSV of traffic lines, with the clock in local time and the date, and their saving
// as the editor saves its files.

#include "ui/line_monitor/line_monitor_export.h"

#include <QDateTime>

#include "monitor/csv_record.h"
#include "monitor/traffic_text.h"
#include "platform/file_access.h"

namespace ornak {

namespace {

// Turns the epoch milliseconds stamped on the line into local time. The date is included because
// saved lines can come from different days, while the table's clock column shows the time alone.
std::string fileClock(const TrafficLine& line) {
    return QDateTime::fromMSecsSinceEpoch(line.at.clockMs)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
        .toStdString();
}

}  // namespace

QString linesAsText(const std::vector<const TrafficLine*>& lines) {
    std::string text;
    for (const TrafficLine* line : lines) {
        text += textLine(*line, fileClock(*line));
        text += '\n';
    }
    return QString::fromStdString(text);
}

QByteArray linesAsCsv(const std::vector<const TrafficLine*>& lines) {
    std::vector<std::string> fields;
    // The titles pass through the same column loop as the values below, so header and records keep
    // one order. This loop also gives the vector its full size, which the indexed assignments for
    // each line rely on.
    for (int c = 0; c < kTrafficColumnCount; ++c) {
        fields.emplace_back(columnTitle(static_cast<TrafficColumn>(c)));
    }
    std::string csv = csvRecord(fields);
    for (const TrafficLine* line : lines) {
        const std::string clock = fileClock(*line);
        for (int c = 0; c < kTrafficColumnCount; ++c) {
            fields[static_cast<std::size_t>(c)] =
                columnText(*line, static_cast<TrafficColumn>(c), clock);
        }
        csv += csvRecord(fields);
    }
    return QByteArray::fromStdString(csv);
}

// The reason comes back as text and doubles as the result: callers take an empty string to mean
// that the file was written.
QString saveFile(const QString& path, const QByteArray& content) {
    const FileSave saved = saveFileSafely(path, content.toStdString());
    return QString::fromStdString(saved.reason);
}

}  // namespace ornak
