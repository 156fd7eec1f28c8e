// A command ends at the first event that settles it; later events (a reply during a failure
// box, which ornak-cli never keeps open) change nothing.

#include "cli/command_watch.h"

namespace ornak::cli {

void CommandWatch::end(Ending ending) {
    if (m_ending) {
        return;
    }
    m_ending = ending;
    if (m_ended) {
        m_ended();
    }
}

void CommandWatch::transferCompleted(Transfer transfer) {
    if ((transfer == Transfer::Write && m_awaits == Awaits::Write) ||
        (transfer == Transfer::Read && m_awaits == Awaits::Read)) {
        end(Ending::Completed);
    }
}

void CommandWatch::transferTimedOut(Transfer transfer, int /*tick*/) {
    // A verified write's read-back times out as a read; readBackChecked tells that one.
    if (transfer == Transfer::Write || m_awaits == Awaits::Read) {
        end(Ending::NoAnswer);
    }
}

void CommandWatch::commandFailed(const std::string& reason) {
    m_failure = reason;
    end(Ending::PortFailed);
}

void CommandWatch::readBackChecked(ReadBackResult result,
                                   const std::vector<std::string>& /*differences*/) {
    switch (result) {
        case ReadBackResult::Verified:
            end(Ending::Completed);
            break;
        case ReadBackResult::Differs:
            end(Ending::Differs);
            break;
        case ReadBackResult::NoAnswer:
            end(Ending::ReadBackMissing);
            break;
    }
}

}  // namespace ornak::cli
