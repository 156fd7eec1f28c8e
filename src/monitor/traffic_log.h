#pragma once
// The line monitor's memory: the last lines of the link's traffic in a ring of fixed capacity.
// A new line takes the place of the oldest once the ring is full, so the memory stays bounded
// however long the editor runs, and adding a line costs the same at any fill.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "monitor/traffic_line.h"

namespace ornak {

class TrafficLog {
public:
    static constexpr std::size_t kDefaultCapacity = 10'000;

    explicit TrafficLog(std::size_t capacity = kDefaultCapacity);

    // The line to fill for the next event, with the next sequence number and otherwise empty.
    // Once full, it is the oldest line's place (its buffers kept for reuse).
    TrafficLine& push();

    std::size_t size() const { return m_lines.size() < m_capacity ? m_lines.size() : m_capacity; }
    std::size_t capacity() const { return m_capacity; }
    bool empty() const { return m_lines.empty(); }
    // Line i, 0 being the oldest kept; i < size().
    const TrafficLine& at(std::size_t i) const;

    // Sequence numbers count on across clear(): the oldest line's, and the next line's.
    std::uint64_t firstSequence() const { return m_next - size(); }
    std::uint64_t nextSequence() const { return m_next; }

    // Forgets every line and gives their memory back.
    void clear();

    // The memory the lines take: the ring and every buffer of its lines.
    std::size_t byteCount() const;

    // Whoever shows the log learns of new lines without looking for them: the listener is called
    // once, at the first line pushed after wakeOnNextLine(), before that line is filled; it then
    // rests until asked again. So a burst of lines costs the writer one call, and a log nobody
    // waits on costs it a test of a flag. One listener at a time; an empty one removes it.
    void setGrowthListener(std::function<void()> listener);
    void wakeOnNextLine() { m_wakeWanted = static_cast<bool>(m_onGrowth); }

private:
    std::size_t m_capacity;
    std::vector<TrafficLine> m_lines;
    std::size_t m_oldest = 0;  // index of line 0 once the ring is full
    std::uint64_t m_next = 0;
    std::function<void()> m_onGrowth;
    bool m_wakeWanted = false;
};

}  // namespace ornak
