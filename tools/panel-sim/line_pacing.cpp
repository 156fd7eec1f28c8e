// Byte times in whole microseconds, from the exact rate: byte k leaves k / 960 s after the start,
// rounded up, so that a long burst never runs ahead of the line.

#include "panel-sim/line_pacing.h"

#include <algorithm>

namespace ornak::sim {

namespace {
constexpr long long kMicrosPerSecond = 1'000'000;
}

std::size_t bytesDue(std::size_t size, Micros elapsed, bool paced) {
    if (!paced) {
        return size;
    }
    if (elapsed.count() < 0) {
        return 0;
    }
    // Byte k is due once k * 1e6 / 960 <= elapsed.
    const long long started = elapsed.count() * kLineBytesPerSecond / kMicrosPerSecond + 1;
    return static_cast<std::size_t>(std::min<long long>(started, static_cast<long long>(size)));
}

Micros byteDueAfter(std::size_t index, bool paced) {
    if (!paced) {
        return Micros{0};
    }
    const auto k = static_cast<long long>(index);
    return Micros{(k * kMicrosPerSecond + kLineBytesPerSecond - 1) / kLineBytesPerSecond};
}

Micros lineBusyFor(std::size_t size, bool paced) {
    return byteDueAfter(size, paced);
}

}  // namespace ornak::sim
