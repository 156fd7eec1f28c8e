#pragma once
// The one way a text from outside (a file, a box, the settings, the line) is shown inside a
// message: quoted, shortened, and always printable UTF-8, whatever bytes it held.

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace ornak {

// text with control characters and bytes that are not UTF-8 written as \xNN, cut short with
// "..." after maxCharacters characters.
std::string printableText(std::string_view text,
                          std::size_t maxCharacters = std::numeric_limits<std::size_t>::max());

// printableText of at most 40 characters in double quotes, for a value shown in a message.
std::string quotedForReason(std::string_view text);

}  // namespace ornak
