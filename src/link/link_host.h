#pragma once
// What the link asks of the window that owns it: the configuration and the two address boxes,
// modal messages, the Setup dialog, blocking pauses, the one-second timer and the stored port.

#include <string>

#include "model/panel_config.h"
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
};

}  // namespace ornak
