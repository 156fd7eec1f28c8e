// A pause is a nested event loop that excludes user input and socket notifiers, ended by a
// precise single-shot timer; the link's own events are held by hand.

#include "ui/main_window/link_pauses.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace ornak {

LinkPauses::LinkPauses(Handlers handlers, QObject* parent)
    : QObject(parent), m_handlers(std::move(handlers)) {}

void LinkPauses::pause(int milliseconds) {
    if (milliseconds <= 0) {
        return;
    }
    if (m_depth++ == 0 && m_handlers.holdInput) {
        m_handlers.holdInput(true);
    }
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    end.setTimerType(Qt::PreciseTimer);
    connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    for (;;) {
        const qint64 left = milliseconds - clock.elapsed();
        if (left <= 0) {
            break;
        }
        end.start(static_cast<int>(left));
        loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
        if (end.isActive()) {
            // The loop was ended from outside (the application quits): no event loop runs
            // any more, so the line's timing is kept by sleeping the rest.
            end.stop();
            const qint64 rest = milliseconds - clock.elapsed();
            QThread::msleep(static_cast<unsigned long>(std::max<qint64>(0, rest)));
            break;
        }
    }
    --m_depth;
    if (m_depth == 0) {
        if (m_handlers.holdInput) {
            m_handlers.holdInput(false);
        }
        release();
    }
}

void LinkPauses::tick() {
    deliver({Held::Tick, {}});
}

void LinkPauses::arrival() {
    deliver({Held::Arrival, {}});
}

void LinkPauses::afterPause(std::function<void()> action) {
    deliver({Held::Action, std::move(action)});
}

void LinkPauses::hold(HeldEvent event) {
    // A timer that missed several ticks ticks once; one arrival stands for all of them.
    if (event.kind != Held::Action) {
        const bool already = std::any_of(m_held.begin(), m_held.end(),
                                         [&](const HeldEvent& e) { return e.kind == event.kind; });
        if (already) {
            return;
        }
    }
    m_held.push_back(std::move(event));
}

void LinkPauses::release() {
    std::vector<HeldEvent> held;
    held.swap(m_held);
    for (HeldEvent& event : held) {
        QMetaObject::invokeMethod(
            this, [this, event = std::move(event)] { deliver(event); }, Qt::QueuedConnection);
    }
}

void LinkPauses::deliver(const HeldEvent& event) {
    if (pausing()) {
        hold(event);
        return;
    }
    switch (event.kind) {
        case Held::Tick:
            m_handlers.tick();
            break;
        case Held::Arrival:
            if (!m_handlers.inputWaiting || m_handlers.inputWaiting()) {
                m_handlers.arrival();
            }
            break;
        case Held::Action:
            event.action();
            break;
    }
}

}  // namespace ornak
