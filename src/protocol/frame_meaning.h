#pragma once
// What a frame the editor sent, or a run of bytes it received, means for people: the line
// monitor and the traffic log show it beside the bytes. Any byte string is described, none is
// refused. Received runs are judged by the link's own rules (frames.h): a run is a reply only
// when it is a whole write acknowledge or read reply; the reply CRC, which the editor does not
// check, is checked here so that people can see a damaged reply.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/bytes.h"

namespace ornak {

enum class FrameDirection { Sent, Received };

enum class FrameKind {
    // Sent by the editor.
    ReadRequest,
    WriteFrame,
    AddressChange,
    UnknownFrame,
    // Received: what the link makes of the run taken in one receive event.
    WriteAck,  // a write acknowledge from the current address
    ReadReply,
    NoReply,
};

enum class CrcCheck { None, Right, Wrong };

struct FrameContext {
    // The text of the current address box when the run was taken: a write acknowledge must
    // come from that address.
    std::string_view currentAddress;
    // The length of the whole run when the bytes hold only its beginning; 0 when they are the
    // whole run.
    std::size_t totalLength = 0;
};

struct FrameMeaning {
    FrameKind kind = FrameKind::UnknownFrame;
    int part = 0;                 // 1 to 3 for a write frame
    std::uint8_t address = 0;     // the first byte: the address a frame goes to or a reply is from
    std::uint8_t newAddress = 0;  // the new address of an address change
    CrcCheck crc = CrcCheck::None;
    // "write frame 2 of 3 to address 1", "read reply from 1; CRC right",
    // "no reply: 116 bytes, not 4 (write acknowledge) or 117 (read reply); begins as a read
    // reply from 1", ...
    std::string text;
};

FrameMeaning describeFrame(const Bytes& bytes, FrameDirection direction,
                           const FrameContext& context = {});

}  // namespace ornak
