#pragma once
// The frames the editor sends to the panel and the replies it recognises. Each sent frame is
// address, function, data, then CRC low and high byte.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "protocol/bytes.h"
#include "protocol/config_block.h"

namespace ornak {

constexpr std::uint8_t kReadRequestAddress = 0xAA;
constexpr std::uint8_t kFunctionRead = 0x20;
constexpr std::uint8_t kFunctionWrite1 = 0x21;
constexpr std::uint8_t kFunctionWrite2 = 0x22;
constexpr std::uint8_t kFunctionWrite3 = 0x23;
constexpr std::uint8_t kFunctionAddressChange = 0x05;

constexpr std::size_t kReadRequestLength = 4;
constexpr std::size_t kWriteFrame1Length = 51;
constexpr std::size_t kWriteFrame2Length = 35;
constexpr std::size_t kWriteFrame3Length = 41;
constexpr std::size_t kAddressChangeFrameLength = 8;
constexpr std::size_t kWriteAckLength = 4;
constexpr std::size_t kReadReplyLength = 117;

// Always AA 20 7E C8.
Bytes ReadRequest();

// Write frame part (1, 2 or 3) carrying its slice of block, to the address of the current
// address text. Part 1 also carries the address as its last payload byte (B46). Nothing when
// the address cannot be sent.
std::optional<Bytes> WriteFrame(int part, const ConfigBlock& block,
                                std::string_view currentAddress);

// A 05 00 64 00 N L H: sets the panel at the current address to the new address. Nothing when
// either address cannot be sent.
std::optional<Bytes> AddressChangeFrame(std::string_view currentAddress,
                                        std::string_view newAddress);

// A run of received bytes is a write acknowledge when it is exactly 4 bytes, the first being
// the current address and the second 0x21. Bytes 3 and 4 are not examined.
bool isWriteAck(const Bytes& run, std::string_view currentAddress);

// A run of exactly 117 bytes is a read reply; no other byte is examined.
struct ReadReply {
    std::uint8_t replyAddress = 0;
    ReadData data{};
};
std::optional<ReadReply> parseReadReply(const Bytes& run);

}  // namespace ornak
