#pragma once
// The commissioning report's contents as the texts a reader sees: who, where and when, the
// panel's identity and settings, and one row per input in use. Built from a PanelConfig.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVector>
#include <optional>

#include "model/panel_config.h"

namespace ornak {

// The outcome of the last write that was read back and compared, as the editor recorded it.
struct VerifiedWrite {
    QDateTime time;
    bool verified = false;
    QString detail;  // e.g. "Fingerprint 1A2B." or the differences found; may be empty
};

// What the report needs beyond the configuration itself.
struct ReportContext {
    QDateTime createdAt;  // when invalid, the time the report's data is built
    QString site;
    QString engineer;
    QString fileName;     // the configuration's file; empty when it was never saved
    QString fingerprint;  // four hex digits, or "none: <reason>"
    std::optional<VerifiedWrite> lastVerifiedWrite;
};

// One line of the inputs table.
struct ReportInputRow {
    int number = 0;
    QString contact;  // "NO" / "NC"
    QString reset;    // "MANUAL" / "AUTO"
    QString sounder;  // "BUZZER" / "BELL"
    QString use;      // "SINGLE" / "BOTH"
    QString mode;     // "ALARM" / "INDICATOR"
    QString delay;    // seconds, "0" to "2.4", or "none"
};

struct ReportData {
    QString title;
    QString createdAt;  // "yyyy-MM-dd HH:mm"
    QString site;
    QString engineer;
    QString fileName;  // or "not saved"
    QString address;
    QString pointCount;
    QString fingerprint;
    QString lastVerifiedWrite;  // time and result, or that there was none
    QString flashingRate;       // "250 ms"
    QString autoAck;            // "On" / "Off"
    QString autoAckTime;        // "15 seconds" or "none"
    QString ringback;
    QString ringbackTime;  // "5 minutes" or "none"
    QVector<ReportInputRow> inputs;
};

// The texts shown for a value that is absent or a list that selects nothing.
inline constexpr const char* kNoneText = "none";
inline constexpr const char* kNotSavedText = "not saved";
inline constexpr const char* kNotGivenText = "not given";
inline constexpr const char* kReportTitle = "ORNAK-01 Commissioning Report";

// The report of config: its inputs 1 to the point count, numbers written with locale's decimal
// separator. Every text of context is taken as it is; none of it is ever read as markup.
ReportData buildReportData(const PanelConfig& config, const ReportContext& context,
                           const QLocale& locale);

// The report's way of writing a time: "2026-03-14 09:26".
QString reportDateTimeText(const QDateTime& time);

}  // namespace ornak
