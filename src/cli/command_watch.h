#pragma once
// Learns how a link command ended from the link's own events, not from the texts of its
// messages: which transfer completed or timed out, how a read-back was judged, whether the
// port failed. Calls its callback once the command has ended.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "link/link_observer.h"

namespace ornak::cli {

// How the command watched has ended, once it has.
enum class Ending {
    Completed,        // the awaited reply came (a read-back: judged equal)
    Differs,          // a read-back that differs from what was written
    NoAnswer,         // the write's acknowledge or the read's reply did not come
    ReadBackMissing,  // the write was acknowledged, its read-back not answered
    PortFailed,       // "Invalid Port Number."
};

class CommandWatch : public LinkObserver {
public:
    // What the command awaits last: a write's acknowledge, a read's reply, or a verified
    // write's read-back.
    enum class Awaits { Write, Read, ReadBack };

    CommandWatch(Awaits awaits, std::function<void()> ended)
        : m_awaits(awaits), m_ended(std::move(ended)) {}

    const std::optional<Ending>& ending() const { return m_ending; }
    // Whether a transfer was started at all (a refused write starts none).
    bool started() const { return m_started; }
    const std::string& failure() const { return m_failure; }

    void frameSent(const Bytes&) override {}
    void bytesReceived(const Bytes&, const std::string&) override {}
    void transferStarted(Transfer) override { m_started = true; }
    void transferAbandoned(Transfer) override {}
    void transferCompleted(Transfer transfer) override;
    void transferTimedOut(Transfer transfer, int tick) override;
    void commandFailed(const std::string& reason) override;
    void readBackChecked(ReadBackResult result,
                         const std::vector<std::string>& differences) override;

private:
    void end(Ending ending);

    Awaits m_awaits;
    std::function<void()> m_ended;
    std::optional<Ending> m_ending;
    bool m_started = false;
    std::string m_failure;
};

}  // namespace ornak::cli
