/*
 * Builds the outgoing frames, each closed by appendCrc, and recognises the two replies by their
 * exact length. Sending and receiving read the address text differently: "12.5" is sent to address
 * 12, yet no acknowledge ever matches it. An address that does not fit a byte yields no frame at
 * all.
 */
#include "protocol/frames.h"

#include "protocol/address.h"
#include "protocol/block_layout.h"
#include "protocol/crc.h"

namespace ornak {

namespace {

// The three parts must cover the block without gap or overlap: B1 to B46, B47 to B76 and B77 to
// B112, 46 + 30 + 36 = 112 bytes.
struct WritePart {
    std::uint8_t function;
    std::size_t firstByte;  // position in the block of payload byte 1
    std::size_t count;      // payload bytes
};

// clang-format off
constexpr WritePart kWriteParts[3] = {
    {kFunctionWrite1,  1, 46},
    {kFunctionWrite2, 47, 30},
    {kFunctionWrite3, 77, 36},
};
// clang-format on

constexpr std::uint8_t kAddressItemHigh = 0x00;  // item 100 (0x0064), as a Modbus coil number
constexpr std::uint8_t kAddressItemLow = 0x64;
constexpr std::uint8_t kAddressValueHigh = 0x00;

}  // namespace

Bytes ReadRequest() {
    Bytes frame{kReadRequestAddress, kFunctionRead};
    appendCrc(frame);
    return frame;
}

std::optional<Bytes> WriteFrame(int part, const ConfigBlock& block,
                                std::string_view currentAddress) {
    if (part < 1 || part > 3) {
        return std::nullopt;
    }
    const WritePart& layout = kWriteParts[part - 1];
    const std::optional<std::uint8_t> address = AddressByteFromText(currentAddress);
    if (!address) {
        return std::nullopt;
    }
    Bytes frame{*address, layout.function, static_cast<std::uint8_t>(layout.count)};
    for (std::size_t p = 0; p < layout.count; ++p) {
        const std::size_t k = layout.firstByte + p;
        // B46 comes from the address text, not from the block, where PackConfig leaves 0. Only
        // part 1 reaches it, as its last payload byte, so header and payload carry the same
        // address.
        frame.push_back(k == layout::kAddress ? *address : block[k - 1]);
    }
    appendCrc(frame);
    return frame;
}

std::optional<Bytes> AddressChangeFrame(std::string_view currentAddress,
                                        std::string_view newAddress) {
    const std::optional<std::uint8_t> address = AddressByteFromText(currentAddress);
    const std::optional<std::uint8_t> newByte = AddressByteFromText(newAddress);
    // Both addresses must fit a byte; one bad text is enough to build nothing.
    if (!address || !newByte) {
        return std::nullopt;
    }
    Bytes frame{*address,        kFunctionAddressChange, kAddressItemHigh,
                kAddressItemLow, kAddressValueHigh,      *newByte};
    appendCrc(frame);
    return frame;
}

bool isWriteAck(const Bytes& run, std::string_view currentAddress) {
    if (run.size() != kWriteAckLength) {
        return false;
    }
    const std::optional<std::uint8_t> address = ReplyAddressFromText(currentAddress);
    // Only the address and function bytes are compared; the last two bytes are ignored here.
    return address && run[0] == *address && run[1] == kFunctionWrite1;
}

std::optional<ReadReply> parseReadReply(const Bytes& run) {
    // This test also guards the copy below, which reads up to run[115] without checking.
    if (run.size() != kReadReplyLength) {
        return std::nullopt;
    }
    ReadReply reply;
    reply.replyAddress = run[0];
    // Reply bytes 4 to 116 are R1 to R113; bytes 2, 3 and 117 are not examined.
    constexpr std::size_t kFirstDataByte = 3;
    for (std::size_t k = 0; k < kReadDataLength; ++k) {
        reply.data[k] = run[kFirstDataByte + k];
    }
    return reply;
}

}  // namespace ornak
