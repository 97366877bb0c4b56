#pragma once
// Base of every pop-up panel of the gameplay screen. A panel shows and hides its own object;
// closing it also pops the screen's pop-up stack. The panel's object dims the mine; opening
// scales what lies on it (the card, its buttons) in with a short overshoot.
#include "engine/core/Component.h"

namespace strata {

class BasePanel : public Component {
public:
    virtual void OpenPanel();
    virtual void ClosePanel();
    virtual void GiveRewardWithRewardedVideo() {}
    virtual void ScrollToPosition(int /*position*/) {}

    // The window's scale-in; panels that show their object their own way call it themselves.
    void PopIn();

    static constexpr float kPopInSeconds = 0.28f;
    static constexpr float kPopInFrom = 0.7f;

    static void Reflect();
};

}  // namespace strata
