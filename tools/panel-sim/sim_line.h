/*
 * Breaks each panel answer into timed bursts in one queue, which a poll loop drains without
 * sleeping. queueAnswer only adds to the queue; bytes leave when service is called, which writes
 * what the clock allows and returns the wait until it needs calling again. Pauses count from
 * m_lastEnd, the time the previous burst is reckoned off the line, so a burst has to leave the
 * queue through finishFront even when its write failed. Flood noise uses the same queue and so
 * takes turns with answers. Nothing is locked, so calls must not overlap across threads.
 */
#pragma once
// The simulator's side of the line: answers queued as bursts and written to the pseudo-terminal
// paced as a 9600-baud line, with the noise, floods and pauses of the fault options, and the
// log of what was sent.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <random>
#include <string>

#include "panel-sim/line_pacing.h"
#include "panel-sim/panel_sim.h"
#include "panel-sim/sim_options.h"

namespace ornak::sim {

using Clock = std::chrono::steady_clock;

// Kept short so that an answer waits behind little noise: 64 bytes at about 1.04 ms each hold the
// line for some 67 ms.
constexpr std::size_t kFloodBurst = 64;
// Answers that nobody reads are dropped past this many queued bytes.
constexpr std::size_t kMaxQueued = 1 << 20;

struct Burst {
    Bytes bytes;
    // Counted from the end of the previous burst, not from the moment of queueing.
    Clock::duration pauseBefore{};
    bool paced = true;
    // Noise from topUpFlood: its bytes are summed in m_floodBytes instead of being logged as TX.
    bool flood = false;
};

class Line {
public:
    // Only a reference to options is kept, so they must outlive the Line. The master must be
    // non-blocking, or the write in service can stall the whole loop.
    Line(const SimOptions& options, int master)
        : m_options(options),
          m_master(master),
          m_start(Clock::now()),
          m_random(options.panel.seed) {}

    void log(const char* tag, const std::string& text) {
        const double seconds = std::chrono::duration<double>(Clock::now() - m_start).count();
        std::printf("%.6f %s %s\n", seconds, tag, text.c_str());
        // Stdout is usually block-buffered when piped; without the flush a reader would get the
        // lines late.
        std::fflush(stdout);
    }

    void queueAnswer(const Bytes& answer) {
        if (queuedBytes() + answer.size() > kMaxQueued) {
            log("NOTE", "answer dropped: nobody reads the line");
            return;
        }
        const auto ms = [](int n) { return std::chrono::milliseconds(n); };
        for (int copy = 0; copy < (m_options.answerTwice ? 2 : 1); ++copy) {
            const Clock::duration gap = copy == 0 ? Clock::duration{} : ms(m_options.twiceGapMs);
            // With a split of 50 ms, a 117-byte answer becomes 58 bytes, a pause of 50 ms, then 59
            // bytes. A second copy is split the same way, its gap standing before its first half.
            if (m_options.splitReplyMs > 0 && answer.size() >= 2) {
                const auto middle = answer.begin() + static_cast<std::ptrdiff_t>(answer.size() / 2);
                push({Bytes(answer.begin(), middle), gap, m_options.pacing});
                push({Bytes(middle, answer.end()), ms(m_options.splitReplyMs), m_options.pacing});
            } else {
                push({answer, gap, m_options.pacing});
            }
        }
        if (m_options.garbageBytes > 0) {
            push({noise(m_options.garbageBytes), ms(m_options.garbageGapMs), m_options.pacing});
        }
    }

    void startFlood() {
        // The flag is never cleared, so later calls neither restart nor prolong the flood.
        if (m_options.floodSeconds > 0 && !m_floodStarted) {
            m_floodStarted = true;
            m_floodEnd = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(m_options.floodSeconds));
            log("NOTE", "flood starts");
        }
    }

    // Sends what is due; returns how long poll may wait (-1: until something happens) and
    // whether it must wait for the pseudo-terminal to take more.
    int service(bool& wantWrite) {
        wantWrite = false;
        const Clock::time_point now = Clock::now();
        for (;;) {
            topUpFlood(now);
            if (m_queue.empty()) {
                break;
            }
            Burst& front = m_queue.front();
            if (!m_frontStarted) {
                m_frontStarted = true;
                // The start is fixed once, when the burst reaches the head; later calls measure
                // what is due from it, so a late call catches up instead of slowing the burst.
                m_frontStart = std::max(now, m_lastEnd + front.pauseBefore);
                m_sent = 0;
            }
            if (now < m_frontStart) {
                return millisecondsUntil(m_frontStart, now);
            }
            const std::size_t due =
                bytesDue(front.bytes.size(), std::chrono::duration_cast<Micros>(now - m_frontStart),
                         front.paced);
            if (due > m_sent) {
                const ssize_t n = write(m_master, front.bytes.data() + m_sent, due - m_sent);
                if (n < 0) {
                    // The reader is behind. m_sent and m_frontStart stay as they are, so the next
                    // call resumes at the same byte.
                    if (errno == EAGAIN || errno == EWOULDBLOCK) {
                        wantWrite = true;
                        return -1;
                    }
                    // EINTR leaves the burst at the head, and the loop tries the same bytes again.
                    if (errno != EINTR) {
                        // No reader at all (EIO): the answer is lost, as on a dead line.
                        log("NOTE", std::string("write failed: ") + std::strerror(errno));
                        finishFront(now, false);
                    }
                    continue;
                }
                m_sent += static_cast<std::size_t>(n);
            }
            if (m_sent < front.bytes.size()) {
                // A short write: more bytes are due than were taken, so waiting on the clock would
                // be pointless.
                if (due > m_sent) {
                    wantWrite = true;
                    return -1;
                }
                return millisecondsUntil(m_frontStart + byteDueAfter(m_sent, front.paced), now);
            }
            finishFront(now, true);
        }
        if (m_floodStarted && !m_floodDone) {
            return millisecondsUntil(m_floodEnd, now);
        }
        return -1;
    }

private:
    static int millisecondsUntil(Clock::time_point when, Clock::time_point now) {
        // Rounded up, because a remaining 0.3 ms cut to 0 would make poll return at once, over and
        // over. Waits above a minute end early and are worked out anew by the next call.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(when - now).count();
        return static_cast<int>(std::clamp<long long>(wait, 0, 60'000));
    }

    void push(Burst burst) { m_queue.push_back(std::move(burst)); }

    std::size_t queuedBytes() const {
        std::size_t total = 0;
        for (const Burst& b : m_queue) {
            total += b.bytes.size();
        }
        return total;
    }

    Bytes noise(std::size_t count) {
        Bytes bytes(count);
        for (std::uint8_t& b : bytes) {
            b = static_cast<std::uint8_t>(m_random() & 0xFFU);
        }
        return bytes;
    }

    void topUpFlood(Clock::time_point now) {
        if (!m_floodStarted || m_floodDone) {
            return;
        }
        if (now >= m_floodEnd) {
            m_floodDone = true;
            log("NOTE", "flood ends after " + std::to_string(m_floodBytes) + " bytes");
            return;
        }
        // At most one flood burst is queued at a time; the next goes in behind any answers that
        // arrived meanwhile, which is how they get their turn.
        const bool queued =
            std::any_of(m_queue.begin(), m_queue.end(), [](const Burst& b) { return b.flood; });
        if (!queued) {
            // A flood runs at line rate whatever the pacing of answers.
            push({noise(kFloodBurst), {}, true, true});
        }
    }

    void finishFront(Clock::time_point now, bool sent) {
        Burst& front = m_queue.front();
        if (front.flood) {
            m_floodBytes += m_sent;
        } else if (sent) {
            log("TX", toHex(front.bytes));
        }
        // The next burst waits until the last byte of this one is off the line.
        m_lastEnd = std::max(now, m_frontStart + lineBusyFor(front.bytes.size(), front.paced));
        m_frontStarted = false;
        m_queue.pop_front();
    }

    const SimOptions& m_options;
    int m_master;
    Clock::time_point m_start;
    std::mt19937 m_random;
    std::deque<Burst> m_queue;
    bool m_frontStarted = false;
    Clock::time_point m_frontStart{};
    Clock::time_point m_lastEnd{};
    std::size_t m_sent = 0;
    bool m_floodStarted = false;
    bool m_floodDone = false;
    Clock::time_point m_floodEnd{};
    std::size_t m_floodBytes = 0;
};

}  // namespace ornak::sim
