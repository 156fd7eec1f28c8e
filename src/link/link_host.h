#pragma once
// What the link asks of the window that owns it: the configuration and the two address boxes,
// the outcome of every command (shown as a modal message by default), the Setup dialog, the
// pauses, the one-second timer, a clock for the durations and the stored port text.

#include <cstdint>
#include <string>

#include "link/link_outcome.h"
#include "link/outcome_message.h"
#include "model/panel_config.h"

namespace ornak {

class LinkHost {
public:
    virtual ~LinkHost() = default;

    // The configuration as the window's controls show it now.
    virtual PanelConfig configSnapshot() const = 0;
    // Texts of the boxes TextAddrNow and TextAddrNew, read again at every use.
    virtual std::string currentAddressText() const = 0;
    virtual std::string newAddressText() const = 0;
    virtual void setCurrentAddressText(const std::string& text) = 0;
    // A panel's reply applied as the window's read: its address and read data unpacked through
    // the window's own setting operations, in the block's order, as one change.
    virtual void applyRead(std::uint8_t replyAddress, const ReadData& data) = 0;

    // How a command ended. Blocks as the box it shows does: the link's state is as the outcome
    // found it until this returns (a failure box shows while the transfer still waits), and
    // ticks and receive events keep reaching the link meanwhile. By default shows the words of
    // outcomeMessage(outcome), if any, through showMessage.
    virtual void report(const LinkOutcome& outcome);
    // A modal box with an OK button and the title "ORNAK-01"; returns when the user closed it.
    // Timer ticks and receive events keep arriving (and reach the link) while it is open.
    // informative is the further text under the main text, empty for none.
    virtual void showMessage(const std::string& text, MessageIcon icon,
                             const std::string& informative = {}) = 0;
    // Shows the Communication Setup dialog without blocking the window (brought forward when
    // it is already open); returns at once.
    virtual void openSetupDialog() = 0;

    // Returns after this long. No tick, receive event or user input reaches the link or the
    // window meanwhile: what fell due is handled after the handler that paused has ended (a
    // timer that missed ticks ticks once).
    virtual void pause(int milliseconds) = 0;
    // Milliseconds on a steady clock, for the durations of an outcome.
    virtual std::int64_t nowMs() const = 0;
    // Starts the one-second timer; a running timer keeps its period (it is not restarted).
    virtual void startTimer() = 0;
    virtual void stopTimer() = 0;

    // The stored "Comm Port" text, "1" when none is stored.
    virtual std::string storedPortText() const = 0;
};

}  // namespace ornak
