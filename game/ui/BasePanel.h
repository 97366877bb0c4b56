#pragma once
// Base of every pop-up panel of the gameplay screen. A panel shows and hides its own object;
// closing it also pops the screen's pop-up stack.
#include "engine/core/Component.h"

namespace strata {

class BasePanel : public Component {
public:
    virtual void OpenPanel();
    virtual void ClosePanel();
    virtual void GiveRewardWithRewardedVideo() {}
    virtual void ScrollToPosition(int /*position*/) {}

    static void Reflect();
};

}  // namespace strata
