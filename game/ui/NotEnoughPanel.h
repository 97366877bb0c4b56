#pragma once
// The panel that tells the player there are not enough gems. It opens outside the pop-up
// stack, over whatever panel asked for gems, and its shop button opens the shop's gem section
// on top of that panel.
#include "game/ui/BasePanel.h"

namespace strata {

class NotEnoughPanel : public BasePanel {
public:
    // Hides the panel only: it never was on the stack.
    void ClosePanel() override;
    void ShopButtonClick();

    static void Reflect();
};

}  // namespace strata
