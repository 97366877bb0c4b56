#pragma once
// A miner's cart: shows its load of stones on the way out.
#include "engine/core/Component.h"

namespace strata {

class CartScript : public Component {
public:
    GameObject* cartStones = nullptr;

    void ShowStones(bool value);

    static void Reflect();
};

}  // namespace strata
