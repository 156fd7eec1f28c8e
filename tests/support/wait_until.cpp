// The event loop run for a test that waits: in slices of at most 10 ms, so a condition is seen
// soon after it comes true, and with the thread asleep in the loop between events.

#include "wait_until.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

namespace ornak::test {

namespace {
constexpr int kSliceMs = 10;
}

void runEvents(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(std::max(milliseconds, 0), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    const QDeadlineTimer deadline(std::max(timeoutMs, 0), Qt::PreciseTimer);
    while (!done()) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0) {
            return done();
        }
        runEvents(static_cast<int>(std::min<qint64>(left, kSliceMs)));
    }
    return true;
}

}  // namespace ornak::test
