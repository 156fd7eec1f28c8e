// Turns arbitrary texts into bus addresses and frames. A text that names a reply address must
// name the same frame address; every frame that gets built is complete, addressed as its texts
// say and closed by a valid CRC; a frame that cannot be built is refused for a reason.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "protocol/address.h"
#include "protocol/config_block.h"
#include "protocol/frames.h"

namespace {

using ornak::fuzz::Input;

// A text of the plain form blanks, optional sign, one to four digits, optionally a point and
// up to four more digits, blanks: its value is exactly units / 10^places.
struct PlainDecimal {
    bool negative = false;
    long units = 0;
    long scale = 1;  // 10^places
};

std::optional<PlainDecimal> plainDecimal(const std::string& text) {
    std::size_t i = 0;
    auto blanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
            ++i;
        }
    };
    auto digits = [&](PlainDecimal& d, bool fraction) {
        std::size_t count = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            if (++count > 4) {
                return std::size_t{5};
            }
            d.units = d.units * 10 + (text[i] - '0');
            if (fraction) {
                d.scale *= 10;
            }
            ++i;
        }
        return count;
    };
    PlainDecimal d;
    blanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        d.negative = text[i] == '-';
        ++i;
    }
    const std::size_t whole = digits(d, false);
    if (whole == 0 || whole > 4) {
        return std::nullopt;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (digits(d, true) > 4) {
            return std::nullopt;
        }
    }
    blanks();
    if (i != text.size()) {
        return std::nullopt;
    }
    return d;
}

void checkAddressText(const std::string& text) {
    const std::optional<std::uint8_t> frameAddress = ornak::AddressByteFromText(text);
    const std::optional<std::uint8_t> replyAddress = ornak::ReplyAddressFromText(text);
    if (replyAddress) {
        FUZZ_CHECK(frameAddress && *frameAddress == *replyAddress);
    }
    // An address given by a person or a file is exactly the decimal text of its number, and
    // then frames and replies read that same number.
    const std::optional<std::uint8_t> busAddress = ornak::BusAddressFromText(text);
    if (busAddress) {
        FUZZ_CHECK(std::to_string(*busAddress) == text);
        FUZZ_CHECK(frameAddress == busAddress && replyAddress == busAddress);
    } else {
        FUZZ_CHECK(!replyAddress || std::to_string(*replyAddress) != text);
    }
    const std::optional<PlainDecimal> d = plainDecimal(text);
    if (!d) {
        return;
    }
    // Frames: the nearest whole number, halves to the even one.
    long whole = d->units / d->scale;
    const long rest = d->units % d->scale;
    if (2 * rest > d->scale || (2 * rest == d->scale && whole % 2 == 1)) {
        ++whole;
    }
    if (whole == 0 || !d->negative) {
        if (whole <= 255) {
            FUZZ_CHECK(frameAddress == static_cast<std::uint8_t>(whole));
        } else {
            FUZZ_CHECK(!frameAddress);
        }
    } else {
        FUZZ_CHECK(!frameAddress);
    }
    // Replies: the text's own value, only when it is a whole number.
    if (rest != 0 || (d->negative && d->units != 0)) {
        FUZZ_CHECK(!replyAddress);
    } else if (!d->negative) {
        FUZZ_CHECK(replyAddress ==
                   (whole <= 255 ? std::optional<std::uint8_t>(whole) : std::nullopt));
    }
    // What follows the number does not change the address a frame carries.
    FUZZ_CHECK(ornak::AddressByteFromText(text + "abc") == frameAddress);
}

void checkWriteAck(const std::vector<std::uint8_t>& run, const std::string& current) {
    const std::optional<std::uint8_t> expected = ornak::ReplyAddressFromText(current);
    const bool ack = ornak::isWriteAck(run, current);
    FUZZ_CHECK(ack == (run.size() == 4 && expected && run[0] == *expected && run[1] == 0x21));
}

void checkAddressChange(const std::string& current, const std::string& next) {
    const auto a = ornak::AddressByteFromText(current);
    const auto n = ornak::AddressByteFromText(next);
    const std::optional<ornak::Bytes> frame = ornak::AddressChangeFrame(current, next);
    FUZZ_CHECK(frame.has_value() == (a.has_value() && n.has_value()));
    if (!frame) {
        return;
    }
    const std::vector<std::uint8_t> head = {*a, 0x05, 0x00, 0x64, 0x00, *n};
    FUZZ_CHECK(frame->size() == 8);
    FUZZ_CHECK(std::equal(head.begin(), head.end(), frame->begin()));
    FUZZ_CHECK(ornak::fuzz::endsWithValidCrc(*frame));
}

struct WritePart {
    std::uint8_t function;
    std::size_t first;  // block position of payload byte 1, from 1
    std::size_t count;
};
constexpr WritePart kParts[3] = {{0x21, 1, 46}, {0x22, 47, 30}, {0x23, 77, 36}};

void checkWriteFrames(const ornak::ConfigBlock& block, const std::string& current) {
    const auto a = ornak::AddressByteFromText(current);
    for (int part = 1; part <= 3; ++part) {
        const WritePart& p = kParts[part - 1];
        const std::optional<ornak::Bytes> frame = ornak::WriteFrame(part, block, current);
        FUZZ_CHECK(frame.has_value() == a.has_value());
        if (!frame) {
            continue;
        }
        FUZZ_CHECK(frame->size() == 3 + p.count + 2);
        FUZZ_CHECK((*frame)[0] == *a && (*frame)[1] == p.function && (*frame)[2] == p.count);
        for (std::size_t i = 0; i < p.count; ++i) {
            const std::size_t k = p.first + i;
            // The address travels again as block byte 46, whatever the block holds there.
            const std::uint8_t expected = k == 46 ? *a : block[k - 1];
            FUZZ_CHECK((*frame)[3 + i] == expected);
        }
        FUZZ_CHECK(ornak::fuzz::endsWithValidCrc(*frame));
    }
    FUZZ_CHECK(!ornak::WriteFrame(0, block, current));
    FUZZ_CHECK(!ornak::WriteFrame(4, block, current));
}

}  // namespace

// Input: two address texts separated by a zero byte; then a 4-byte run to test as a write
// acknowledge and the block bytes for the write frames.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const std::string current = in.textUntil(0);
    const std::string next = in.textUntil(0);
    const std::vector<std::uint8_t> run = in.bytes(in.byte() % 8);
    ornak::ConfigBlock block{};
    for (auto& b : block) {
        b = in.byte();
    }

    checkAddressText(current);
    checkAddressText(next);
    checkWriteAck(run, current);
    checkAddressChange(current, next);
    checkWriteFrames(block, current);

    // Every address a reply can bring is shown as its decimal text, and that text must name the
    // same address again for frames and replies alike.
    const std::uint8_t replied = run.empty() ? 0 : run[0];
    const std::string shown = std::to_string(replied);
    FUZZ_CHECK(ornak::AddressByteFromText(shown) == replied);
    FUZZ_CHECK(ornak::ReplyAddressFromText(shown) == replied);
    FUZZ_CHECK(ornak::BusAddressFromText(shown) == replied);
    return 0;
}
