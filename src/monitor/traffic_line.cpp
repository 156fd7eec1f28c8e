// Copies into a traffic line within its limits; the line's buffers are reused, so a line that
// replaces an older one allocates nothing once its buffers are large enough.

#include "monitor/traffic_line.h"

#include <algorithm>

namespace ornak {

void keepBytes(TrafficLine& line, const Bytes& bytes) {
    line.length = bytes.size();
    const std::size_t kept = std::min(bytes.size(), TrafficLine::kKeptBytes);
    line.bytes.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kept));
}

void keepText(TrafficLine& line, const std::string& text) {
    line.text.assign(text, 0, TrafficLine::kKeptText);
}

}  // namespace ornak
