#pragma once
// The gem shop: a scrolling panel that sells speed boosters and instant cash for gems. Its items
// call the booster manager; the panel itself opens at the top and scrolls to a section.
#include "game/ui/BasePanel.h"

namespace strata {

class ScrollRect;

class ShopPanel : public BasePanel {
public:
    ScrollRect* scrollRect = nullptr;
    double gemLocation = 1.0;   // vertical scroll position of the gem section (0 bottom, 1 top)
    double coinLocation = 0.0;  // vertical scroll position of the instant-cash section

    static constexpr float kGemScrollSeconds = 0.25f;
    static constexpr float kCoinScrollSeconds = 0.4f;

    void OpenPanel() override;
    void ClosePanel() override;
    void ScrollToPosition(int position) override;

    static void Reflect();
};

}  // namespace strata
