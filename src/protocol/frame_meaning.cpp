// Describes frames and received runs for people, from their length, address, function and
// count bytes and their CRC; the write acknowledge test is the link's own (isWriteAck).

#include "protocol/frame_meaning.h"

#include <algorithm>
#include <array>

#include "protocol/address.h"
#include "protocol/crc.h"
#include "protocol/frames.h"
#include "protocol/hex_text.h"
#include "protocol/quoted_text.h"

namespace ornak {

namespace {

constexpr std::size_t kCrcLength = 2;
constexpr std::uint8_t kReadDataCount = 0x71;  // the count byte of a read reply: 113
constexpr int kWriteFrameCount = 3;
// An address text is quoted up to this length; the box only ever holds short texts.

struct WriteLayout {
    std::uint8_t function;
    std::uint8_t count;
    std::size_t length;
};

// clang-format off
constexpr std::array<WriteLayout, kWriteFrameCount> kWriteLayouts = {{
    {kFunctionWrite1, 0x2E, kWriteFrame1Length},
    {kFunctionWrite2, 0x1E, kWriteFrame2Length},
    {kFunctionWrite3, 0x24, kWriteFrame3Length},
}};
constexpr std::array<std::uint8_t, 3> kAddressItemAndHigh = {0x00, 0x64, 0x00};
// clang-format on

std::string byteCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

std::string byteHex(std::uint8_t value) {
    return hexText(&value, 1);
}

// The CRC in the last two bytes of a whole run over the bytes before them.
CrcCheck checkCrc(const Bytes& bytes, std::string& suffix) {
    const std::size_t body = bytes.size() - kCrcLength;
    const Crc crc = CalcCRC(bytes, static_cast<std::int16_t>(body));
    if (bytes[body] == crc.CrcLo && bytes[body + 1] == crc.CrcHi) {
        suffix = "; CRC right";
        return CrcCheck::Right;
    }
    const std::array<std::uint8_t, kCrcLength> should = {crc.CrcLo, crc.CrcHi};
    suffix = "; CRC wrong (carries " + hexText(&bytes[body], kCrcLength) + ", should be " +
             hexText(should.data(), kCrcLength) + ")";
    return CrcCheck::Wrong;
}

// A 05 00 64 00 N, the head of an address change.
bool isAddressChange(const Bytes& bytes) {
    return bytes.size() >= kAddressChangeFrameLength - kCrcLength &&
           bytes[1] == kFunctionAddressChange && bytes[2] == kAddressItemAndHigh[0] &&
           bytes[3] == kAddressItemAndHigh[1] && bytes[4] == kAddressItemAndHigh[2];
}

FrameMeaning describeSent(const Bytes& bytes) {
    FrameMeaning meaning;
    const std::size_t length = bytes.size();
    if (length >= 1) {
        meaning.address = bytes[0];
    }
    if (length == kReadRequestLength && bytes[0] == kReadRequestAddress &&
        bytes[1] == kFunctionRead) {
        meaning.kind = FrameKind::ReadRequest;
        meaning.text = "read request";
    } else if (length == kAddressChangeFrameLength && isAddressChange(bytes)) {
        meaning.kind = FrameKind::AddressChange;
        meaning.newAddress = bytes[5];
        meaning.text =
            "address change from " + std::to_string(bytes[0]) + " to " + std::to_string(bytes[5]);
    } else {
        for (int part = 1; part <= kWriteFrameCount; ++part) {
            const WriteLayout& layout = kWriteLayouts[part - 1];
            if (length == layout.length && bytes[1] == layout.function &&
                bytes[2] == layout.count) {
                meaning.kind = FrameKind::WriteFrame;
                meaning.part = part;
                meaning.text = "write frame " + std::to_string(part) + " of 3 to address " +
                               std::to_string(bytes[0]);
            }
        }
    }
    if (meaning.kind == FrameKind::UnknownFrame) {
        meaning.text = "unknown frame of " + byteCount(length);
        return meaning;
    }
    // The editor builds every frame with its CRC; only a wrong one is worth a word.
    std::string suffix;
    meaning.crc = checkCrc(bytes, suffix);
    if (meaning.crc == CrcCheck::Wrong) {
        meaning.text += suffix;
    }
    return meaning;
}

// "the current address is 1", or the text in quotes when no reply can ever match it.
std::string currentAddressIs(std::string_view text) {
    if (const std::optional<std::uint8_t> address = ReplyAddressFromText(text)) {
        return "the current address is " + std::to_string(*address);
    }
    return "the current address " + quotedForReason(text) + " is no whole number from 0 to 255";
}

bool fromCurrentAddress(std::uint8_t address, std::string_view text) {
    const std::optional<std::uint8_t> current = ReplyAddressFromText(text);
    return current && *current == address;
}

void describeFourBytes(const Bytes& bytes, std::string_view current, FrameMeaning& meaning) {
    const std::uint8_t address = bytes[0];
    const std::uint8_t function = bytes[1];
    if (isWriteAck(bytes, current)) {
        meaning.kind = FrameKind::WriteAck;
        meaning.text =
            "write acknowledge from " + std::to_string(address) + " (the current address)";
    } else if (function == kFunctionWrite1) {
        meaning.text = "no reply: write acknowledge from " + std::to_string(address) + ", but " +
                       currentAddressIs(current);
    } else {
        meaning.text = "no reply: 4 bytes with function byte " + byteHex(function) + ", not " +
                       byteHex(kFunctionWrite1);
        if (!fromCurrentAddress(address, current)) {
            meaning.text +=
                "; from address " + std::to_string(address) + ", but " + currentAddressIs(current);
        }
        return;
    }
    std::string suffix;
    meaning.crc = checkCrc(bytes, suffix);
    meaning.text += suffix;
}

void describeReadReply(const Bytes& bytes, FrameMeaning& meaning) {
    meaning.kind = FrameKind::ReadReply;
    meaning.text = "read reply from " + std::to_string(bytes[0]);
    // The editor takes any 117 bytes as a read reply; odd header bytes are shown, not judged.
    if (bytes[1] != kFunctionRead || bytes[2] != kReadDataCount) {
        meaning.text += " with function byte " + byteHex(bytes[1]) + " and count byte " +
                        byteHex(bytes[2]) + " (not examined)";
    }
    std::string suffix;
    meaning.crc = checkCrc(bytes, suffix);
    meaning.text += suffix;
}

// What the beginning of a run that is no reply looks like, so that a reply cut in two, sent
// twice or answered per frame can be recognised.
std::string beginning(const Bytes& bytes) {
    if (bytes.size() < 2) {
        return {};
    }
    const std::string from = std::to_string(bytes[0]);
    if (bytes[1] == kFunctionRead && (bytes.size() < 3 || bytes[2] == kReadDataCount)) {
        return "; begins as a read reply from " + from;
    }
    if (bytes[1] == kFunctionWrite1) {
        return "; begins as a write acknowledge from " + from;
    }
    if (isAddressChange(bytes)) {
        return "; begins as an address change from " + from + " to " + std::to_string(bytes[5]);
    }
    return {};
}

FrameMeaning describeReceived(const Bytes& bytes, const FrameContext& context) {
    FrameMeaning meaning;
    meaning.kind = FrameKind::NoReply;
    const std::size_t length = std::max(context.totalLength, bytes.size());
    const bool whole = length == bytes.size();
    if (!bytes.empty()) {
        meaning.address = bytes[0];
    }
    if (length == 0) {
        meaning.text = "no reply: no bytes";
    } else if (whole && length == kWriteAckLength) {
        describeFourBytes(bytes, context.currentAddress, meaning);
    } else if (whole && length == kReadReplyLength) {
        describeReadReply(bytes, meaning);
    } else {
        meaning.text = "no reply: " + byteCount(length) +
                       ", not 4 (write acknowledge) or 117 (read reply)" + beginning(bytes);
    }
    return meaning;
}

}  // namespace

FrameMeaning describeFrame(const Bytes& bytes, FrameDirection direction,
                           const FrameContext& context) {
    return direction == FrameDirection::Sent ? describeSent(bytes)
                                             : describeReceived(bytes, context);
}

}  // namespace ornak
