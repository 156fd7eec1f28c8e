// The ring of traffic lines: filled up to its capacity, then each new line overwrites the
// oldest in place.

#include "monitor/traffic_log.h"

#include <algorithm>
#include <string>
#include <utility>

namespace ornak {

TrafficLog::TrafficLog(std::size_t capacity) : m_capacity(std::max<std::size_t>(capacity, 1)) {}

TrafficLine& TrafficLog::push() {
    if (m_wakeWanted) {
        m_wakeWanted = false;
        m_onGrowth();
    }
    TrafficLine* line = nullptr;
    if (m_lines.size() < m_capacity) {
        // The whole ring at once, so that no later line has to move the others.
        if (m_lines.capacity() < m_capacity) {
            m_lines.reserve(m_capacity);
        }
        line = &m_lines.emplace_back();
    } else {
        line = &m_lines[m_oldest];
        m_oldest = (m_oldest + 1) % m_capacity;
        // Reset field by field: the buffers keep their memory for the new line.
        line->at = {};
        line->kind = TrafficKind::Sent;
        line->transfer = Transfer::Read;
        line->tick = 0;
        line->length = 0;
        line->bytes.clear();
        line->text.clear();
    }
    line->sequence = m_next++;
    return *line;
}

const TrafficLine& TrafficLog::at(std::size_t i) const {
    return m_lines[(m_oldest + i) % m_lines.size()];
}

void TrafficLog::setGrowthListener(std::function<void()> listener) {
    m_onGrowth = std::move(listener);
    m_wakeWanted = false;
}

void TrafficLog::clear() {
    std::vector<TrafficLine>().swap(m_lines);
    m_oldest = 0;
}

std::size_t TrafficLog::byteCount() const {
    // A short text lives inside the string itself; only a longer one has a buffer of its own.
    const std::size_t inPlace = std::string().capacity();
    std::size_t bytes = sizeof(*this) + m_lines.capacity() * sizeof(TrafficLine);
    for (const TrafficLine& line : m_lines) {
        bytes += line.bytes.capacity();
        if (line.text.capacity() > inPlace) {
            bytes += line.text.capacity() + 1;
        }
    }
    return bytes;
}

}  // namespace ornak
