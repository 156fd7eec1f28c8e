// Describes arbitrary bytes as the line monitor and the traffic log do, sent or received, with
// any current address text and kept whole or in part. Whatever the bytes, there is a meaning;
// a received run is a reply exactly when the link would take it as one; a CRC is called right
// exactly when the bytes carry it; and a line of text and every column can be made.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "monitor/traffic_line.h"
#include "monitor/traffic_text.h"
#include "protocol/frame_meaning.h"
#include "protocol/frames.h"
#include "protocol/hex_text.h"

namespace {

using ornak::Bytes;
using ornak::CrcCheck;
using ornak::FrameKind;

}  // namespace

// Input: one setup byte (bit 0: received; bit 1: kept in part, the whole run 5000 bytes long),
// the current address text up to a 00 byte, then the bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ornak::fuzz::Input in(data, size);
    const std::uint8_t setup = in.byte();
    const bool received = (setup & 1U) != 0;
    const bool inPart = (setup & 2U) != 0;
    const std::string address = in.textUntil(0);
    const Bytes bytes = in.bytes(in.remaining());
    const std::size_t whole = inPart ? 5000 : 0;

    const ornak::FrameMeaning meaning = ornak::describeFrame(
        bytes, received ? ornak::FrameDirection::Received : ornak::FrameDirection::Sent,
        {address, whole});
    FUZZ_CHECK(!meaning.text.empty());
    const bool replyKind = meaning.kind == FrameKind::WriteAck ||
                           meaning.kind == FrameKind::ReadReply ||
                           meaning.kind == FrameKind::NoReply;
    FUZZ_CHECK(replyKind == received);
    if (received) {
        const bool complete = !inPart || bytes.size() >= whole;
        FUZZ_CHECK((meaning.kind == FrameKind::WriteAck) ==
                   (complete && ornak::isWriteAck(bytes, address)));
        FUZZ_CHECK((meaning.kind == FrameKind::ReadReply) ==
                   (complete && ornak::parseReadReply(bytes).has_value()));
    }
    if (meaning.crc != CrcCheck::None) {
        FUZZ_CHECK((meaning.crc == CrcCheck::Right) == ornak::fuzz::endsWithValidCrc(bytes));
    }
    FUZZ_CHECK(ornak::hexText(bytes).size() == (bytes.empty() ? 0 : bytes.size() * 3 - 1));

    ornak::TrafficLine line;
    line.kind = received ? ornak::TrafficKind::Received : ornak::TrafficKind::Sent;
    ornak::keepBytes(line, bytes);
    ornak::keepText(line, address);
    FUZZ_CHECK(line.bytes.size() <= ornak::TrafficLine::kKeptBytes);
    FUZZ_CHECK(line.length == bytes.size());
    for (int c = 0; c < ornak::kTrafficColumnCount; ++c) {
        ornak::columnText(line, static_cast<ornak::TrafficColumn>(c), "clock");
    }
    FUZZ_CHECK(!ornak::textLine(line, "clock").empty());
    return 0;
}
