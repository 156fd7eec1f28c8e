#pragma once
// The one scripted serial port of the tests (plain C++): it opens, writes and drains or fails as
// the test says, records every frame written, and hands over bytes that the test put on the line.
// Scripted<Port> lays this over any port interface that has SerialPort's functions: ScriptedPort
// for the link's tests, FakeSerialPort (fake_serial_port.h) for the window's.

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "link/serial_port.h"
#include "virtual_clock.h"

namespace ornak::test {

struct WrittenFrame {
    Bytes bytes;
    Millis at = 0;  // on the port's clock; 0 for a port without one
};

// A test that does not care when a frame was written compares it with its bytes.
inline bool operator==(const WrittenFrame& frame, const Bytes& bytes) {
    return frame.bytes == bytes;
}

inline void PrintTo(const WrittenFrame& frame, std::ostream* os) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    *os << '{';
    for (const std::uint8_t b : frame.bytes) {
        *os << ' ' << kDigits[b >> 4] << kDigits[b & 0x0F];
    }
    *os << " } at " << frame.at << " ms";
}

template <typename Port>
class Scripted : public Port {
public:
    // With a clock, bytes arrive at the time the test gives and frames are stamped with it;
    // without one, every byte put on the line is there at once.
    explicit Scripted(const Clock* clock = nullptr) : m_clock(clock) {}

    // Script: what open() answers, and which write or drain (counted from 0 over the life of
    // the port) fails with failReason.
    PortStatus openResult = PortStatus::success();
    int failWriteAt = -1;
    int failDrainAt = -1;
    std::string failReason = "Input/output error";

    // Record.
    std::vector<WrittenFrame> written;
    std::vector<std::int16_t> numbersSet;
    int opens = 0;

    // Bytes that the panel puts on the line at a time of the clock.
    void arrive(Millis at, Bytes bytes) { m_arrivals.push_back({at, std::move(bytes)}); }

    // The earliest arrival not yet reported or taken, if any: for a test's own event loop,
    // which announces each arrival once.
    bool nextArrival(Millis& at) const {
        bool found = false;
        for (const Arrival& a : m_arrivals) {
            if (!a.reported && !a.taken && (!found || a.at < at)) {
                at = a.at;
                found = true;
            }
        }
        return found;
    }
    void markReported(Millis at) {
        for (Arrival& a : m_arrivals) {
            if (!a.reported && !a.taken && a.at == at) {
                a.reported = true;
                return;
            }
        }
    }

    bool isOpen() const override { return m_open; }
    void setPortNumber(std::int16_t number) override {
        if (!m_open) {
            m_number = number;
            numbersSet.push_back(number);
        }
    }
    std::int16_t portNumber() const override { return m_number; }
    PortStatus open() override {
        ++opens;
        m_open = openResult.ok;
        return openResult;
    }
    PortStatus write(const Bytes& frame) override {
        if (m_writes++ == failWriteAt) {
            return PortStatus::failure(failReason);
        }
        written.push_back({frame, m_clock ? m_clock->now : 0});
        return PortStatus::success();
    }
    PortStatus drain() override {
        if (m_drains++ == failDrainAt) {
            return PortStatus::failure(failReason);
        }
        return PortStatus::success();
    }
    // Every byte that has arrived by now, in the order the test put it on the line.
    Bytes takeInput() override {
        const Millis now = m_clock ? m_clock->now : std::numeric_limits<Millis>::max();
        Bytes input;
        for (Arrival& a : m_arrivals) {
            if (!a.taken && a.at <= now) {
                input.insert(input.end(), a.bytes.begin(), a.bytes.end());
                a.taken = true;
            }
        }
        return input;
    }

private:
    struct Arrival {
        Millis at;
        Bytes bytes;
        bool reported = false;
        bool taken = false;
    };

    const Clock* m_clock;
    bool m_open = false;
    std::int16_t m_number = 0;
    int m_writes = 0;
    int m_drains = 0;
    std::vector<Arrival> m_arrivals;
};

using ScriptedPort = Scripted<SerialPort>;

}  // namespace ornak::test
