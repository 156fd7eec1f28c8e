#pragma once
// The words a person reads for a link outcome: the box's main text exactly as the editor has
// always shown it ("DOWNLOAD COMPLETED", "UPLOAD FAIL.", "Invalid Port Number." ...), its icon,
// and the further text under it with the reason and what to do where there is one. The window
// shows them in its boxes, ornak-cli prints them.

#include <cstddef>
#include <optional>
#include <string>

#include "link/link_outcome.h"

namespace ornak {

enum class MessageIcon { None, Information, Error };

struct OutcomeMessage {
    std::string text;
    MessageIcon icon = MessageIcon::None;
    std::string informative;  // empty for none
};

// A "VERIFY FAIL." box lists at most this many differing settings, then how many more.
inline constexpr std::size_t kListedDifferencesMax = 30;

// Nothing for an outcome that shows no box: a comparison's reply (the comparison shows it) and
// a write while a transfer waits.
std::optional<OutcomeMessage> outcomeMessage(const LinkOutcome& outcome);

}  // namespace ornak
