#pragma once
// The traffic log: every frame the link sends, every run it takes and its transfers' events,
// one message each under the logging category "ornak.link" at debug level, which is off by
// default. Start the editor with QT_LOGGING_RULES="ornak.link.debug=true" to see the lines that
// the line monitor shows, with the bytes in hex:
//
//     ornak.link:      1234 ms  14:03:22.123  TX     51  write frame 1 of 3 to address 1  01 21 ...
//
// While the category is off an event costs one check of it.

#include <QLoggingCategory>

#include "monitor/traffic_observer.h"

Q_DECLARE_LOGGING_CATEGORY(lcLink)

namespace ornak {

class LinkLog : public TrafficObserver {
public:
    explicit LinkLog(const TrafficClock& clock = SystemTrafficClock::editorClock())
        : TrafficObserver(clock) {}

protected:
    TrafficLine* nextLine() override;
    void lineFilled(const TrafficLine& line) override;

private:
    TrafficLine m_line;
};

}  // namespace ornak
