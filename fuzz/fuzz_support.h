#pragma once
// Shared pieces of the fuzz targets: reading typed values off the fuzzer's bytes, a check that
// aborts with a message (so the fuzzer records the input as a crash), and a plain bit-by-bit
// CRC-16 to check the frames against without the table code that builds them.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace ornak::fuzz {

[[noreturn]] inline void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "invariant broken at %s:%d: %s\n", file, line, what);
    std::abort();
}

#define FUZZ_CHECK(condition)                                    \
    do {                                                         \
        if (!(condition)) {                                      \
            ::ornak::fuzz::fail(#condition, __FILE__, __LINE__); \
        }                                                        \
    } while (false)

// Hands out the fuzzer's bytes front to back; once they run out every read yields zeros or
// empty text, so a target never reads past its input.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_pos >= m_size; }
    std::size_t remaining() const { return m_size - m_pos; }

    std::uint8_t byte() { return empty() ? 0 : m_data[m_pos++]; }

    std::uint64_t u64() {
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i) {
            value = (value << 8) | byte();
        }
        return value;
    }

    std::vector<std::uint8_t> bytes(std::size_t count) {
        const std::size_t n = count < remaining() ? count : remaining();
        std::vector<std::uint8_t> out(m_data + m_pos, m_data + m_pos + n);
        m_pos += n;
        return out;
    }

    // Text up to the next byte equal to separator (which is consumed) or to the end.
    std::string textUntil(std::uint8_t separator) {
        std::string out;
        while (!empty()) {
            const std::uint8_t b = byte();
            if (b == separator) {
                break;
            }
            out.push_back(static_cast<char>(b));
        }
        return out;
    }

    std::string rest() {
        std::string out(reinterpret_cast<const char*>(m_data + m_pos), remaining());
        m_pos = m_size;
        return out;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// CRC-16 of the Modbus serial line (polynomial 0xA001 reflected, start 0xFFFF), bit by bit.
inline std::uint16_t crc16Bitwise(const std::uint8_t* data, std::size_t count) {
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1U) != 0 ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                                  : static_cast<std::uint16_t>(crc >> 1);
        }
    }
    return crc;
}

// True when the last two bytes of frame are the CRC of the rest, low byte first.
inline bool endsWithValidCrc(const std::vector<std::uint8_t>& frame) {
    if (frame.size() < 2) {
        return false;
    }
    const std::uint16_t crc = crc16Bitwise(frame.data(), frame.size() - 2);
    return frame[frame.size() - 2] == (crc & 0xFF) && frame[frame.size() - 1] == (crc >> 8);
}

}  // namespace ornak::fuzz
