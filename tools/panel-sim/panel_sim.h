#pragma once
// ornak-panel-sim, the emulated panel: this class is the panel itself, bytes in and bytes out,
// with no clock and no device. main.cpp puts it on a pseudo-terminal and paces its answers.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "protocol/bytes.h"
#include "protocol/config_block.h"

namespace ornak::sim {

// How the panel answers; the defaults are a healthy panel at address 1.
struct PanelBehaviour {
    std::uint8_t address = 1;
    // The block held at start; the defaults of a new configuration when absent.
    std::optional<ConfigBlock> preload;
    bool noAnswer = false;                    // stores what it receives, answers nothing
    bool ackEveryFrame = false;               // answers each write frame with its own acknowledge
    std::optional<std::uint8_t> ackAddress;   // address byte of every acknowledge
    std::optional<std::uint8_t> ackFunction;  // function byte of every acknowledge
    std::optional<std::size_t> replyLength;   // the read reply cut or padded to this length
    bool randomReply = false;                 // the read reply is random bytes
    bool echoAddressChange = false;           // answers an address change with its echo
    bool storeAltered = false;                // stores every write altered (alterStoredWrite)
    std::uint32_t seed = 1;                   // for the random reply
};

// What the panel made of the bytes it was given, in the order it happened.
struct PanelEvent {
    enum class Kind {
        Received,  // a frame the panel acted on
        Ignored,   // a whole frame the panel did not act on; note says why
        Skipped,   // bytes that start no frame (noise, a broken frame)
        Answer,    // bytes to send back
        Stored,    // the held block changed (a completed write or a new address)
    };
    Kind kind;
    Bytes bytes;
    std::string note;

    bool operator==(const PanelEvent& other) const {
        return kind == other.kind && bytes == other.bytes && note == other.note;
    }
};

class PanelSim {
public:
    // Write frames longer than this are not produced by any editor; more buffered bytes than
    // this without a frame are noise.
    static constexpr std::size_t kLongestFrame = 51;
    static constexpr std::size_t kReadReplyDataBytes = 112;  // R1 to R112 before the CRC

    explicit PanelSim(PanelBehaviour behaviour);

    // Takes the next bytes from the line; frames may be split across calls or share one.
    std::vector<PanelEvent> feed(const Bytes& bytes);
    // The line has been silent: bytes waiting for the rest of a frame are dropped.
    std::vector<PanelEvent> flushPartial();
    bool hasPartial() const { return !m_pending.empty(); }

    std::uint8_t address() const { return m_address; }
    const ConfigBlock& block() const { return m_block; }
    // The answer to a read request: address, 0x20, 0x71, R1 to R111 (the block without B46),
    // R112 = 0, then the CRC low and high byte over the 115 bytes before it: 117 bytes.
    Bytes readReply() const;
    Bytes writeAck(std::uint8_t function) const;

private:
    enum class Match { No, NeedMore, Frame };
    struct Candidate {
        Match match = Match::No;
        std::size_t length = 0;
    };
    // What the buffered bytes from position at could start.
    Candidate candidateAt(std::size_t at) const;
    bool crcValid(std::size_t at, std::size_t length) const;
    void takeSkipped(std::size_t count, std::vector<PanelEvent>& events);
    void handleFrame(const Bytes& frame, std::vector<PanelEvent>& events);
    void handleWriteFrame(int part, const Bytes& frame, std::vector<PanelEvent>& events);
    void answer(Bytes bytes, std::vector<PanelEvent>& events);

    PanelBehaviour m_behaviour;
    std::uint8_t m_address;
    ConfigBlock m_block{};
    Bytes m_pending;
    // The payloads of the write frames received so far in this write, and the part expected next.
    Bytes m_writePayload;
    int m_nextPart = 1;
    mutable std::mt19937 m_random;
};

// What a faulty panel stores of a write instead of the block it was sent, so that a read-back
// differs from the write in two settings of input 1, which is in use at every point count:
// its contact is flipped (B1 bit 0, NO <-> NC) and its delay is the next entry of the list
// (B47 + 1, the last entry 12 wrapping round to 0; a code past 12, which reads as 0, becomes 1).
void alterStoredWrite(ConfigBlock& block);

// "01 2A FF": two hex digits a byte, separated by a blank.
std::string toHex(const Bytes& bytes);
// Hex digits in pairs, white space anywhere between pairs; nothing on any other character or
// an odd count of digits.
std::optional<Bytes> fromHex(const std::string& text);

}  // namespace ornak::sim
