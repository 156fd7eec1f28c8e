#pragma once
// The one way a test waits on real time: the event loop runs (timers, port notifications,
// queued calls, deferred deletions) until a condition holds or the time is up.

#include <functional>

namespace ornak::test {

// How long a test waits for something that takes a few milliseconds on an idle machine.
constexpr int kGenerousMs = 5000;

// Runs the event loop until done() holds or timeoutMs has passed; returns done(). done() is
// asked at least every 10 ms and once more at the end.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = kGenerousMs);

// Runs the event loop for this long.
void runEvents(int milliseconds);

}  // namespace ornak::test

namespace ornak::testing {
// The widget tests' namespace sees the same helper.
using test::waitUntil;
}  // namespace ornak::testing
