#pragma once
// Bytes as people read them in the traffic log and the line monitor: two upper-case hex digits a
// byte, separated by blanks ("01 21 2E").

#include <cstddef>
#include <cstdint>
#include <string>

#include "protocol/bytes.h"

namespace ornak {

std::string hexText(const std::uint8_t* data, std::size_t size);

inline std::string hexText(const Bytes& bytes) {
    return hexText(bytes.data(), bytes.size());
}

}  // namespace ornak
