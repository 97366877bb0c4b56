#pragma once
// The hints of a first session: a hand points at the first upgrade the player can pay for
// until the first purchase, then a note over the mine says that a tap makes the miners dig
// faster, until the first tap. Each is shown once in the game's life: once done it is stored
// and never shown again, also for a save that had bought or tapped before the hints existed.
// Nothing is shown while a panel is open, and no hint takes a press.
//
// Saved keys (int, 1 once done; absent: not yet):
//   HintFirstUpgradeDone   HintTapMineDone
#include "engine/core/Component.h"

#include <vector>

namespace strata {

class GameObject;
class RectTransform;
class Selectable;

class FirstSessionHints : public Component {
public:
    static constexpr const char* kUpgradeDoneKey = "HintFirstUpgradeDone";
    static constexpr const char* kTapDoneKey = "HintTapMineDone";

    // The upgrade buttons in the order the hand looks for a payable one, and the hand on each.
    std::vector<Selectable*> upgradeButtons;
    std::vector<RectTransform*> hands;
    GameObject* mineHint = nullptr;
    float bobHeight = 18.0f;  // canvas units the hand moves up and down
    float bobSpeed = 6.0f;    // radians per second

    void Update() override;

    // Which hand shows (-1: none), for tests and QA.
    int shownHand() const { return _shownHand; }

    static void Reflect();

private:
    void ShowHand(int index);

    int _shownHand = -1;
    std::vector<float> _restY;  // each hand's authored height
    double _bob = 0.0;
};

}  // namespace strata
