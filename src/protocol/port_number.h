#pragma once
// Serial port numbers as the user and the settings store write them.

#include <cstdint>
#include <optional>
#include <string_view>

namespace ornak {

// The port number a text names, as a signed 16-bit integer: blanks around a decimal integer
// are allowed ("3", " 12 "); a text that is not a number ("abc", "", "1x") or lies outside
// -32768 to 32767 ("99999") gives nothing. Numbers below 1 convert but name no port.
std::optional<std::int16_t> PortNumberFromText(std::string_view text);

}  // namespace ornak
