#pragma once
// The demo's heads-up display in canvas pixels: counters, level bar, bonus buttons, the three upgrade
// buttons, a booster card and, on request, a panel over the dimmed mine.
#include "render/UiDrawList.h"

namespace strata {

class HudMock {
public:
    void Fill(UiDrawList& ui, glm::vec2 canvas, float time, bool panel) const;

private:
    void TopBar(UiDrawList& ui, glm::vec2 canvas, float time) const;
    void BonusColumn(UiDrawList& ui, glm::vec2 canvas, float time) const;
    void UpgradeButtons(UiDrawList& ui, glm::vec2 canvas) const;
    void BoosterCard(UiDrawList& ui, glm::vec2 canvas) const;
    void Panel(UiDrawList& ui, glm::vec2 canvas) const;
};

} // namespace strata
