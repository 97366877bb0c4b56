#pragma once
// One timed bonus offer button of the right-hand column: shown by the offers, its ring drains
// over "bonus_timed_loop" seconds, and a press opens the panel of its bonus. When the ring is
// empty the button hides and the offers are armed again, whether it was pressed or not.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/boosters/BoosterType.h"

namespace strata {

class Image;

class ButtonScript : public Component {
public:
    Image* fillAmountImage = nullptr;
    BoosterType currentBooster = BoosterType::Super;

    void ShowButton();
    void ShowBoosterPanel();

    void OnDestroy() override;

    static void Reflect();

private:
    void DrainEnded();

    TweenPtr _drain;
};

}  // namespace strata
