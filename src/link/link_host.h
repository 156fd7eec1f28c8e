#pragma once
// What the link asks of the window that owns it: the configuration and the two address boxes,
// modal messages, the Setup dialog, blocking pauses, the one-second timer and the stored port,
// and for verified writes and comparisons a judge of the read-back and a taker of the reply.

#include <cstdint>
#include <string>
#include <vector>

#include "model/panel_config.h"
#include "protocol/config_block.h"
#include "protocol/config_target.h"

namespace ornak {

enum class MessageIcon { None, Information, Error };

class LinkHost {
public:
    virtual ~LinkHost() = default;

    // The configuration as the window's controls show it now.
    virtual PanelConfig configSnapshot() const = 0;
    // Texts of the boxes TextAddrNow and TextAddrNew, read again at every use.
    virtual std::string currentAddressText() const = 0;
    virtual std::string newAddressText() const = 0;
    virtual void setCurrentAddressText(const std::string& text) = 0;
    // The window's own setting operations, through which a read is applied.
    virtual ConfigTarget& configTarget() = 0;

    // A modal box with an OK button and the title "ORNAK-01"; returns when the user closed it.
    // Timer ticks and receive events keep arriving (and reach the link) while it is open.
    // informative is the further text under the main text, empty for none.
    virtual void showMessage(const std::string& text, MessageIcon icon,
                             const std::string& informative = {}) = 0;
    // Shows the Communication Setup dialog without blocking the window (brought forward when
    // it is already open); returns at once.
    virtual void openSetupDialog() = 0;

    // Blocks the thread for this long; no event is handled meanwhile.
    virtual void pause(int milliseconds) = 0;
    // Starts the one-second timer; a running timer keeps its period (it is not restarted).
    virtual void startTimer() = 0;
    virtual void stopTimer() = 0;

    // The stored "Comm Port" text, "1" when none is stored.
    virtual std::string storedPortText() const = 0;

    // Asked only by a verified write (WriteConfig(WriteCheck::ReadBack)), when the panel's
    // read-back has come: the settings in which the panel's read data differ from the block
    // that was written, as the panel will act on them, one line each for a person ("INPUT 3
    // Contact: written NO, panel NC"); empty when the panel holds what was written. A host that
    // does not override it cannot judge a read-back, and every verification then fails with
    // the one line that says so: a write is never reported verified unless it was compared.
    virtual std::vector<std::string> readBackDifferences(const ConfigBlock& written,
                                                         const ReadData& panel) const;
    // Told only after CompareWithPanel(): the panel's reply, its address and read data, which
    // the link did not apply. The transfer has ended (the link is idle) when this is called.
    virtual void panelRead(std::uint8_t replyAddress, const ReadData& data);
};

}  // namespace ornak
