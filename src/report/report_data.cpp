// The commissioning report's contents: the configuration's fields in the words of the
// configuration files ("ALARM" for the alarm mode, as the files, the CSV and "Alarm(all)" name
// it), with the texts for what is absent ("none", "not saved").

#include "report/report_data.h"

#include <algorithm>
#include <string_view>

#include "document/file_words.h"
#include "model/value_lists.h"

namespace ornak {

namespace {

QString fromView(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A list entry's text, or "none" when the index selects nothing.
QString entryOrNone(const std::string& text) {
    return text.empty() ? QString::fromLatin1(kNoneText) : QString::fromStdString(text);
}

// "15 seconds", "1 minute"; "none" when the list selects nothing.
QString countedTime(const std::string& entry, const char* unit) {
    if (entry.empty()) {
        return QString::fromLatin1(kNoneText);
    }
    const QString plural = entry == "1" ? QString() : QStringLiteral("s");
    return QStringLiteral("%1 %2%3").arg(QString::fromStdString(entry), QLatin1String(unit),
                                         plural);
}

QString onOff(bool on) {
    return on ? QStringLiteral("On") : QStringLiteral("Off");
}

QString givenOr(const QString& text, const char* absent) {
    return text.trimmed().isEmpty() ? QString::fromLatin1(absent) : text;
}

// The decimal separator of the locale when it is one character, as the delay lists show it.
char decimalSeparator(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 0x80) {
        return point.at(0).toLatin1();
    }
    return '.';
}

QString verifiedWriteText(const std::optional<VerifiedWrite>& write) {
    if (!write) {
        return QStringLiteral("none since the editor started");
    }
    QString text = reportDateTimeText(write->time) + QStringLiteral(": ") +
                   (write->verified ? QStringLiteral("read back and verified")
                                    : QStringLiteral("VERIFY FAIL"));
    if (!write->detail.trimmed().isEmpty()) {
        text += QStringLiteral(" (") + write->detail.trimmed() + QStringLiteral(")");
    }
    return text;
}

}  // namespace

QString reportDateTimeText(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

ReportData buildReportData(const PanelConfig& config, const ReportContext& context,
                           const QLocale& locale) {
    ReportData data;
    data.title = QString::fromLatin1(kReportTitle);
    // A report always carries its date: the moment it is made, unless the caller gave one.
    data.createdAt = reportDateTimeText(context.createdAt.isValid() ? context.createdAt
                                                                    : QDateTime::currentDateTime());
    data.site = givenOr(context.site, kNotGivenText);
    data.engineer = givenOr(context.engineer, kNotGivenText);
    data.fileName = givenOr(context.fileName, kNotSavedText);
    data.address = givenOr(QString::fromStdString(config.currentAddress), kNotGivenText);
    data.pointCount = QString::number(config.pointCount);
    data.fingerprint = givenOr(context.fingerprint, kNoneText);
    data.lastVerifiedWrite = verifiedWriteText(context.lastVerifiedWrite);

    data.flashingRate = QStringLiteral("%1 ms").arg(config.flashingRate);
    data.autoAck = onOff(config.autoAckEnabled);
    data.autoAckTime = countedTime(AutoAckTimeList::text(config.autoAckTime), "second");
    data.ringback = onOff(config.ringbackEnabled);
    data.ringbackTime = countedTime(RingbackTimeList::text(config.ringbackTime), "minute");

    // The inputs in use are 1 to the point count; the rest are kept but not fitted.
    const int inUse = std::clamp(static_cast<int>(config.pointCount), 0, kInputCount);
    const char separator = decimalSeparator(locale);
    data.inputs.reserve(inUse);
    for (int number = 1; number <= inUse; ++number) {
        const InputSetting& input = config.input(number);
        ReportInputRow row;
        row.number = number;
        row.contact = fromView(inputWordText(input, InputWord::Contact));
        row.reset = fromView(inputWordText(input, InputWord::Reset));
        row.sounder = fromView(inputWordText(input, InputWord::Sounder));
        row.use = fromView(inputWordText(input, InputWord::Use));
        row.mode = fromView(inputWordText(input, InputWord::Mode));
        row.delay = entryOrNone(InputDelayList::text(input.delay, separator));
        data.inputs.push_back(row);
    }
    return data;
}

}  // namespace ornak
