#pragma once
// The line monitor's lines as people take them away: text (one line each, as the log prints
// them) for the clipboard and text files, CSV with a header record for spreadsheets, and a save
// that replaces a file only once the whole of it is written.

#include <QByteArray>
#include <QString>
#include <vector>

#include "monitor/traffic_line.h"

namespace ornak {

// Every line ends with a line feed; the clock shows the date and the local time.
QString linesAsText(const std::vector<const TrafficLine*>& lines);
// "ms,clock,direction,length,meaning,bytes", then a record a line, each ending in CR LF.
QByteArray linesAsCsv(const std::vector<const TrafficLine*>& lines);

// Writes content to path; an existing file is left as it was when that fails. Returns the
// reason of a failure, empty on success.
QString saveFile(const QString& path, const QByteArray& content);

}  // namespace ornak
