#pragma once
// A configuration whose 64 inputs each hold a different mix of settings, so that a row shown
// against the wrong input or a value in the wrong column is seen; and the texts each row must
// show, written out here rather than taken from the code under test.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include "model/panel_config.h"
#include "report/report_data.h"

namespace ornak::testing {

// Input n's settings follow the bits of n; its delay is entry n mod 13.
inline PanelConfig sampleConfig(int pointCount) {
    PanelConfig config;
    config.pointCount = static_cast<std::uint8_t>(pointCount);
    config.currentAddress = "117";
    config.flashingRate = 625;
    config.autoAckEnabled = true;
    config.autoAckTime = 14;
    config.ringbackEnabled = false;
    config.ringbackTime = 29;
    for (int n = 1; n <= kInputCount; ++n) {
        InputSetting& input = config.input(n);
        input.inputType = n % 2 == 1 ? InputType::NO : InputType::NC;
        input.faultType = (n / 2) % 2 == 1 ? FaultType::Auto : FaultType::Manual;
        input.outputType = (n / 4) % 2 == 1 ? OutputType::Bell : OutputType::Buzzer;
        input.outputBoth = (n / 8) % 2 == 1 ? OutputBoth::Both : OutputBoth::Single;
        input.faultIndicator =
            (n / 16) % 2 == 1 ? FaultIndicator::Indicator : FaultIndicator::Fault;
        input.delay = n % 13;
    }
    return config;
}

// The values of input n's row, as the report must show them, in column order.
inline QStringList sampleRow(int n) {
    static const char* const kDelays[] = {"0",   "0.2", "0.4", "0.6", "0.8", "1",  "1.2",
                                          "1.4", "1.6", "1.8", "2",   "2.2", "2.4"};
    return {QString::number(n),
            n % 2 == 1 ? "NO" : "NC",
            (n / 2) % 2 == 1 ? "AUTO" : "MANUAL",
            (n / 4) % 2 == 1 ? "BELL" : "BUZZER",
            (n / 8) % 2 == 1 ? "BOTH" : "SINGLE",
            (n / 16) % 2 == 1 ? "INDICATOR" : "ALARM",
            kDelays[n % 13]};
}

// A site, an engineer and a file name that would change the document if read as markup.
inline ReportContext sampleContext() {
    ReportContext context;
    context.createdAt = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53));
    context.site = QStringLiteral("<b>A&B</b> Refinery, Unit 4");
    context.engineer = QStringLiteral("J. O'Neil &amp; <i>Sons</i>");
    context.fileName = QStringLiteral("/plants/unit4/<annunciator>.ornak");
    context.fingerprint = QStringLiteral("1A2B");
    context.lastVerifiedWrite =
        VerifiedWrite{QDateTime(QDate(2026, 3, 14), QTime(9, 20)), true, "Fingerprint 1A2B."};
    return context;
}

}  // namespace ornak::testing
