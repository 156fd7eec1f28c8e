// What a host that does not judge read-backs or take comparisons gets: a verification that
// fails with its reason, and a comparison's reply that nobody wanted.

#include "link/link_host.h"

namespace ornak {

std::vector<std::string> LinkHost::readBackDifferences(const ConfigBlock& /*written*/,
                                                       const ReadData& /*panel*/) const {
    return {"This program cannot compare the read-back with what was written."};
}

void LinkHost::panelRead(std::uint8_t /*replyAddress*/, const ReadData& /*data*/) {}

}  // namespace ornak
