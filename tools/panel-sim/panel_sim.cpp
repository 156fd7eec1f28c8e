/*
 * Plays the panel's side of the serial protocol on bytes alone, with no clock and no device of its
 * own. Received bytes collect in m_pending, where feed() looks for frame headers with
 * candidateAt(), checks the CRC and hands whole frames to handleFrame(). What happens comes back
 * as a list of events in order, answers included, and the caller does the sending and logging. The
 * address, the config block and the progress of a three-part write last from one call to the next.
 * The caller must call flushPartial() after a silence, since feed() keeps an unfinished frame for
 * as long as it might still complete.
 */
#include "panel-sim/panel_sim.h"

#include <algorithm>
#include <cctype>

#include "model/panel_config.h"
#include "protocol/block_layout.h"
#include "protocol/crc.h"
#include "protocol/frames.h"

namespace ornak::sim {

namespace {

constexpr std::uint8_t kReadDataCount = 0x71;  // the count byte of the read reply: 113
constexpr std::size_t kHeaderBytes = 3;        // address, function, count
constexpr std::size_t kCrcBytes = 2;
// An address change is a Modbus write-single-coil to item 0x0064 with value 00 N.
constexpr std::uint8_t kAddressChangeBody[3] = {0x00, 0x64, 0x00};
// Address and function are bytes 0 and 1 and the fixed body is bytes 2 to 4, so N is byte 5.
constexpr std::size_t kNewAddressAt = 5;

// A delay is the index of its entry in the list of 13 delays; any other code reads as 0.
constexpr int kLastDelayCode = 12;

// Payload bytes of write frame part 1, 2, 3.
constexpr std::size_t kWritePayload[3] = {46, 30, 36};

// The part number 1 to 3 of a write function, or 0 for any other function. It relies on the three
// codes being consecutive.
int writePart(std::uint8_t function) {
    if (function >= kFunctionWrite1 && function <= kFunctionWrite3) {
        return function - kFunctionWrite1 + 1;
    }
    return 0;
}

ConfigBlock defaultBlock(std::uint8_t address) {
    ConfigBlock block{};
    PackConfig(PanelConfig{}, block);
    // Layout positions count from 1, hence the -1. The address is set after packing so that it is
    // the value that stays.
    block[layout::kAddress - 1] = address;
    return block;
}

}  // namespace

// The other members are set from m_behaviour, not from the parameter, which has been moved from by
// then; m_behaviour must therefore be declared before them. The address comes from the behaviour
// even when a preloaded block is given.
PanelSim::PanelSim(PanelBehaviour behaviour)
    : m_behaviour(std::move(behaviour)),
      m_address(m_behaviour.address),
      m_block(m_behaviour.preload ? *m_behaviour.preload : defaultBlock(m_behaviour.address)),
      m_random(m_behaviour.seed) {}

// Judges by the header alone whether a frame could start at this place; the CRC is left to
// crcValid(). NeedMore means that the bytes so far fit but do not settle it. The place must not
// lie beyond the end of m_pending, or the unsigned subtraction wraps.
PanelSim::Candidate PanelSim::candidateAt(std::size_t at) const {
    const std::size_t available = m_pending.size() - at;
    const std::uint8_t* p = m_pending.data() + at;
    // Any first byte may be an address, so two bytes are needed before anything is decided.
    if (available < 2) {
        return {Match::NeedMore, 0};
    }
    std::size_t length = 0;
    if (p[0] == kReadRequestAddress && p[1] == kFunctionRead) {
        length = kReadRequestLength;
    } else if (const int part = writePart(p[1]); part != 0) {
        const std::size_t count = kWritePayload[part - 1];
        // The count byte is checked as soon as it is there, so a false header does not wait for a
        // full frame. Part 1 is 3 + 46 + 2 = 51 bytes long.
        if (available >= kHeaderBytes && p[2] != count) {
            return {Match::No, 0};
        }
        length = kHeaderBytes + count + kCrcBytes;
    } else if (p[1] == kFunctionAddressChange) {
        // Compares only the body bytes that have arrived: with 4 bytes available, just the first
        // two are checked.
        for (std::size_t k = 0; k < std::size(kAddressChangeBody) && 2 + k < available; ++k) {
            if (p[2 + k] != kAddressChangeBody[k]) {
                return {Match::No, 0};
            }
        }
        length = kAddressChangeFrameLength;
    } else {
        return {Match::No, 0};
    }
    return {available >= length ? Match::Frame : Match::NeedMore, length};
}

// The whole frame must be in m_pending. The CRC covers everything before its own two bytes and is
// sent low byte first: in a 35-byte part 2 it covers 33 bytes and sits at 33 and 34.
bool PanelSim::crcValid(std::size_t at, std::size_t length) const {
    const Bytes body(m_pending.begin() + static_cast<std::ptrdiff_t>(at),
                     m_pending.begin() + static_cast<std::ptrdiff_t>(at + length - kCrcBytes));
    const Crc crc = CalcCRC(body, static_cast<std::int16_t>(body.size()));
    return m_pending[at + length - 2] == crc.CrcLo && m_pending[at + length - 1] == crc.CrcHi;
}

void PanelSim::takeSkipped(std::size_t count, std::vector<PanelEvent>& events) {
    const auto end = m_pending.begin() + static_cast<std::ptrdiff_t>(count);
    events.push_back({PanelEvent::Kind::Skipped, Bytes(m_pending.begin(), end), {}});
    m_pending.erase(m_pending.begin(), end);
}

std::vector<PanelEvent> PanelSim::feed(const Bytes& bytes) {
    std::vector<PanelEvent> events;
    m_pending.insert(m_pending.end(), bytes.begin(), bytes.end());
    // Each pass either removes at least one byte or leaves the loop, so it ends.
    while (!m_pending.empty()) {
        std::size_t start = 0;
        // The scan stops at the last byte at the latest, since a single byte is always NeedMore.
        // Of pure noise one byte therefore stays pending.
        while (start < m_pending.size() && candidateAt(start).match == Match::No) {
            ++start;
        }
        if (start > 0) {
            takeSkipped(start, events);
            continue;
        }
        const Candidate here = candidateAt(0);
        if (here.match == Match::Frame) {
            if (crcValid(0, here.length)) {
                const auto end = m_pending.begin() + static_cast<std::ptrdiff_t>(here.length);
                const Bytes frame(m_pending.begin(), end);
                m_pending.erase(m_pending.begin(), end);
                handleFrame(frame, events);
                continue;
            }
            // A broken frame, or noise that looked like a header: a frame may still start
            // inside it, so drop only up to the next place one could.
            std::size_t next = 1;
            while (next < here.length && candidateAt(next).match == Match::No) {
                ++next;
            }
            if (next < here.length) {
                takeSkipped(next, events);
            } else {
                const auto end = m_pending.begin() + static_cast<std::ptrdiff_t>(here.length);
                events.push_back(
                    {PanelEvent::Kind::Ignored, Bytes(m_pending.begin(), end), "bad CRC"});
                m_pending.erase(m_pending.begin(), end);
            }
            continue;
        }
        // The start may never complete (a fragment of noise); a whole valid frame behind it wins.
        std::size_t later = 1;
        for (; later < m_pending.size(); ++later) {
            const Candidate c = candidateAt(later);
            // The match is tested first because crcValid() reads up to the end of the frame.
            if (c.match == Match::Frame && crcValid(later, c.length)) {
                break;
            }
        }
        if (later == m_pending.size()) {
            break;
        }
        takeSkipped(later, events);
    }
    return events;
}

// Gives up on the pending bytes only. Write parts already accepted still count, so the next part
// may follow.
std::vector<PanelEvent> PanelSim::flushPartial() {
    std::vector<PanelEvent> events;
    if (!m_pending.empty()) {
        takeSkipped(m_pending.size(), events);
    }
    return events;
}

void PanelSim::handleFrame(const Bytes& frame, std::vector<PanelEvent>& events) {
    const std::uint8_t function = frame[1];
    if (function == kFunctionRead) {
        // The read request carries no address: whichever panel is on the line answers.
        events.push_back({PanelEvent::Kind::Received, frame, {}});
        answer(readReply(), events);
        return;
    }
    if (frame[0] != m_address) {
        events.push_back({PanelEvent::Kind::Ignored, frame,
                          "for address " + std::to_string(static_cast<int>(frame[0]))});
        return;
    }
    if (const int part = writePart(function); part != 0) {
        handleWriteFrame(part, frame, events);
        return;
    }
    // Only an address change is left here, as candidateAt() lets no other function through. The
    // echo is the frame itself and so still carries the old address.
    events.push_back({PanelEvent::Kind::Received, frame, {}});
    if (m_behaviour.echoAddressChange) {
        answer(frame, events);
    }
    m_address = frame[kNewAddressAt];
    m_block[layout::kAddress - 1] = m_address;
    events.push_back({PanelEvent::Kind::Stored, Bytes(m_block.begin(), m_block.end()),
                      "address " + std::to_string(static_cast<int>(m_address))});
}

void PanelSim::handleWriteFrame(int part, const Bytes& frame, std::vector<PanelEvent>& events) {
    // Part 1 is accepted at any time and starts the write afresh: after 1, 2, 1 the next part
    // expected is 2. A repeated or missing part, as in 1, 3, drops what was collected and gets no
    // answer.
    if (part != 1 && part != m_nextPart) {
        // A write is stored only when its three parts arrived in order.
        events.push_back({PanelEvent::Kind::Ignored, frame,
                          "out of order, part " + std::to_string(m_nextPart) + " expected"});
        m_writePayload.clear();
        m_nextPart = 1;
        return;
    }
    if (part == 1) {
        m_writePayload.clear();
    }
    events.push_back({PanelEvent::Kind::Received, frame, {}});
    m_writePayload.insert(m_writePayload.end(), frame.begin() + kHeaderBytes,
                          frame.end() - kCrcBytes);
    m_nextPart = part + 1;
    if (m_behaviour.ackEveryFrame) {
        answer(writeAck(frame[1]), events);
    }
    if (part != 3) {
        return;
    }
    // The block changes only once all 46 + 30 + 36 = 112 payload bytes are there, so a broken-off
    // write leaves it as it was.
    std::copy(m_writePayload.begin(), m_writePayload.end(), m_block.begin());
    m_writePayload.clear();
    m_nextPart = 1;
    std::string note = "write";
    if (m_behaviour.storeAltered) {
        // Done before the event is built, so the event and later reads show the altered bytes.
        alterStoredWrite(m_block);
        note += ", altered: input 1 contact (B1 bit 0) and delay (B47)";
    }
    events.push_back({PanelEvent::Kind::Stored, Bytes(m_block.begin(), m_block.end()), note});
    // A single acknowledgement for the whole write carries the function of part 1, though part 3
    // triggered it.
    if (!m_behaviour.ackEveryFrame) {
        answer(writeAck(kFunctionWrite1), events);
    }
}

// With noAnswer only the reply is dropped; frames are still logged and stored.
void PanelSim::answer(Bytes bytes, std::vector<PanelEvent>& events) {
    if (!m_behaviour.noAnswer) {
        events.push_back({PanelEvent::Kind::Answer, std::move(bytes), {}});
    }
}

Bytes PanelSim::readReply() const {
    const std::size_t length = m_behaviour.replyLength.value_or(kReadReplyLength);
    if (m_behaviour.randomReply) {
        Bytes noise(length);
        for (std::uint8_t& b : noise) {
            // Each reply moves the generator on, so successive replies differ while a given seed
            // repeats the same series.
            b = static_cast<std::uint8_t>(m_random() & 0xFFU);
        }
        return noise;
    }
    Bytes reply{m_address, kFunctionRead, kReadDataCount};
    for (std::size_t k = 1; k <= kConfigBlockLength; ++k) {
        // The block's address byte is left out because the address already leads the frame.
        if (k != layout::kAddress) {
            reply.push_back(m_block[k - 1]);
        }
    }
    reply.push_back(0x00);  // R112
    appendCrc(reply);
    // Resized after the CRC is added: a shorter length cuts the CRC off first, a longer one puts
    // zeros behind it.
    reply.resize(length, 0x00);
    return reply;
}

// The CRC is computed over the overridden values too, so an acknowledgement with a wrong address
// still has a matching CRC.
Bytes PanelSim::writeAck(std::uint8_t function) const {
    Bytes ack{m_behaviour.ackAddress.value_or(m_address),
              m_behaviour.ackFunction.value_or(function)};
    appendCrc(ack);
    return ack;
}

void alterStoredWrite(ConfigBlock& block) {
    constexpr int kInput = 1;
    block[layout::bitmapByte(layout::kInputTypeBitmap, kInput) - 1] ^= layout::bitmapBit(kInput);
    const std::size_t delayAt = layout::kWriteDelays + (kInput - 1);  // B47, counted from 1
    std::uint8_t& delay = block[delayAt - 1];
    // The new delay differs from the written one in every case: 3 becomes 4, 12 wraps to 0, and an
    // unknown code such as 200 counts as 0 and becomes 1.
    const int acted = delay <= kLastDelayCode ? delay : 0;
    delay = static_cast<std::uint8_t>((acted + 1) % (kLastDelayCode + 1));
}

std::string toHex(const Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (const std::uint8_t b : bytes) {
        if (!text.empty()) {
            text += ' ';
        }
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
    }
    return text;
}

// Blanks may stand between bytes but are not required: "0AFF" and "0a ff" give the same two bytes,
// while "0 A" and "ABC" fail. Empty text gives an empty list, not a failure.
std::optional<Bytes> fromHex(const std::string& text) {
    Bytes bytes;
    // The first digit of a byte that still lacks its second, or -1 between bytes.
    int high = -1;
    for (const char c : text) {
        // The character functions need a non-negative value, and a plain char may be negative.
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isspace(u) != 0) {
            if (high >= 0) {
                return std::nullopt;  // a blank inside a byte
            }
            continue;
        }
        if (std::isxdigit(u) == 0) {
            return std::nullopt;
        }
        const int value = std::isdigit(u) != 0 ? u - '0' : std::tolower(u) - 'a' + 10;
        if (high < 0) {
            high = value;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + value));
            high = -1;
        }
    }
    // An odd number of digits leaves half a byte over.
    if (high >= 0) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace ornak::sim
