#pragma once
// A check box or option button whose state belongs to its owner. A user's click or key press on
// the enabled control does not change the state itself: it reports the wish, and the owner sets
// the state and runs the control's reaction exactly as it does for a change made by code. So the
// reactions run once per change and in the owner's order, whoever made the change; Qt by itself
// would toggle the state first, untick a selected option button that is outside an exclusive
// group, and signal changes made by code in the middle of the owner's steps.

#include <functional>
#include <utility>

namespace ornak {

template <typename Button>
class UserDrivenButton : public Button {
public:
    using Button::Button;

    void setOnUserActivation(std::function<void()> handler) {
        m_onUserActivation = std::move(handler);
    }

protected:
    // Called by Qt for a click or the space key on the enabled control, never for setChecked.
    void nextCheckState() override {
        if (m_onUserActivation) {
            m_onUserActivation();
        }
    }

private:
    std::function<void()> m_onUserActivation;
};

}  // namespace ornak
