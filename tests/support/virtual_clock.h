#pragma once
// Time for tests that must not wait: a clock that moves only when the test moves it, in
// milliseconds from the start of the test.

namespace ornak::test {

using Millis = long long;

struct Clock {
    Millis now = 0;
};

}  // namespace ornak::test
