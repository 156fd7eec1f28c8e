#pragma once
// The link's pauses in the window: the thread does not sleep through them. A pause runs the
// event loop for its length, so the window repaints, the line monitor follows and other timers
// run, but nothing reaches the link or the window that a sleeping thread would have held back:
//   - user input and close requests of the window system wait in the queue until the pause
//     ends (as a blocked event loop would deliver them, after the handler that paused);
//   - the serial port is not read during the pause (its bytes collect in the system, and the
//     first receive event after it reads them all);
//   - the link's commands asked for during a pause (a menu item or button reached through
//     assistive technology, which is no input event) run after it, in the order asked.
//   - Timer1's ticks and the port's arrival notifications that come meanwhile are held, at most
//     one tick, and handed to the link after the handler that paused has ended, each from the
//     event loop, so that a box one of them opens lets the next one in as before.
// A pause inside a held event's handler, or inside a box, holds events the same way.

#include <QObject>
#include <functional>
#include <vector>

namespace ornak {

class LinkPauses : public QObject {
    Q_OBJECT

public:
    struct Handlers {
        std::function<void()> tick;     // Timer1 ticked
        std::function<void()> arrival;  // bytes arrived at the port
        // Whether bytes still wait in the port: an arrival held during a pause whose bytes the
        // link took meanwhile is no arrival any more.
        std::function<bool()> inputWaiting;
        // Called with true when the outermost pause starts and with false when it ends: the
        // port stops and resumes reading the device.
        std::function<void(bool)> holdInput;
    };

    explicit LinkPauses(Handlers handlers, QObject* parent = nullptr);

    // Returns after milliseconds, with the event loop running as described above. When the
    // application is told to quit meanwhile, the rest of the pause is slept.
    void pause(int milliseconds);
    bool pausing() const { return m_depth > 0; }

    // Timer1's ticks and the port's notifications come here; handed on at once outside a pause.
    void tick();
    void arrival();
    // Runs action now outside a pause, else once the pause has ended (a close of the window
    // asked for during a pause, which must not take the link away under it).
    void afterPause(std::function<void()> action);

private:
    enum class Held { Tick, Arrival, Action };
    struct HeldEvent {
        Held kind;
        std::function<void()> action;
    };
    void hold(HeldEvent event);
    // Posts every held event to the event loop, each on its own.
    void release();
    void deliver(const HeldEvent& event);

    Handlers m_handlers;
    int m_depth = 0;
    std::vector<HeldEvent> m_held;
};

}  // namespace ornak
