// Logs traffic lines under "ornak.link" as they happen, the clock in local time.

#include "logging/link_log.h"

#include <QDateTime>

#include "monitor/traffic_text.h"

Q_LOGGING_CATEGORY(lcLink, "ornak.link", QtWarningMsg)

namespace ornak {

TrafficLine* LinkLog::nextLine() {
    if (!lcLink().isDebugEnabled()) {
        return nullptr;
    }
    m_line = TrafficLine{};
    return &m_line;
}

void LinkLog::lineFilled(const TrafficLine& line) {
    const QString clock = QDateTime::fromMSecsSinceEpoch(line.at.clockMs)
                              .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    qCDebug(lcLink).noquote() << QString::fromStdString(textLine(line, clock.toStdString()));
}

}  // namespace ornak
