#pragma once
// The panel's bus address as the editor holds it (a text typed by the user or taken from a
// reply) and as frames carry it (one byte).

#include <cstdint>
#include <optional>
#include <string_view>

namespace ornak {

// The byte a frame carries for an address text: the number at the start of the text (leading
// blanks skipped, an optional sign, digits with an optional fraction and exponent), rounded to
// the nearest integer with halves to the even neighbour. A text that does not begin with a
// number counts as 0: "12.5" -> 12, "13.5" -> 14, "7abc" -> 7, "" -> 0, "  3" -> 3. The
// decimal separator is always the point, whatever the user's locale.
// Nothing when the rounded number lies outside 0 to 255 ("256", "-1", "1e999"): such an
// address cannot be sent.
std::optional<std::uint8_t> AddressByteFromText(std::string_view text);

// The address a reply must come from for the current address text: the value of the whole
// text when it is a whole number from 0 to 255 (blanks around it allowed, "12", " 12 ",
// "12.0"); nothing otherwise ("12.5", "7abc", ""), and then no reply ever matches.
std::optional<std::uint8_t> ReplyAddressFromText(std::string_view text);

// A bus address as the editor takes it from a person or a file before anything is sent: the
// decimal digits of a whole number from 0 to 255 and nothing else, no blanks, sign, leading
// zero, fraction or exponent ("7", "0", "255"; not " 7", "07", "7.0", "1e2", "0x10", "").
// These are exactly the texts the window's new-address box lets one type; "Change", the
// command line's addresses and the file's current address for a write take only these, so
// the frames go to the very number shown and the acknowledge can come from it.
std::optional<std::uint8_t> BusAddressFromText(std::string_view text);

}  // namespace ornak
