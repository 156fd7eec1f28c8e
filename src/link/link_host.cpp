// What a host that only shows boxes does with an outcome.

#include "link/link_host.h"

namespace ornak {

void LinkHost::report(const LinkOutcome& outcome) {
    if (const std::optional<OutcomeMessage> message = outcomeMessage(outcome)) {
        showMessage(message->text, message->icon, message->informative);
    }
}

}  // namespace ornak
