#pragma once
// The gem shop: a scrolling panel that sells speed boosters and instant cash for gems. Its items
// call the booster manager; the panel itself opens at the top and scrolls to a section.
#include "game/ui/BasePanel.h"

#include <vector>

namespace strata {

class ScrollRect;

class ShopPanel : public BasePanel {
public:
    ScrollRect* scrollRect = nullptr;
    double gemLocation = 1.0;   // vertical scroll position of the gem section (0 bottom, 1 top)
    double coinLocation = 0.0;  // vertical scroll position of the instant-cash section
    // The gem offers, which pulse once the shop has scrolled to them: a player sent here for gems
    // while already in the shop sees where they are even when the list does not move.
    std::vector<GameObject*> gemOffers;

    static constexpr float kGemScrollSeconds = 0.25f;
    static constexpr float kCoinScrollSeconds = 0.4f;
    static constexpr float kPulseScale = 1.06f;
    static constexpr float kPulseSeconds = 0.15f;

    void OpenPanel() override;
    void ClosePanel() override;
    void ScrollToPosition(int position) override;
    void PulseGemOffers();

    static void Reflect();
};

}  // namespace strata
