#pragma once
// An intact stone of a layer. When its turn comes it is swapped for a breakable model.
#include "engine/core/Component.h"

namespace strata {

class StoneScript : public Component {
public:
    int id = 0;  // index into the world's breakable models

    // Puts the breakable model in this stone's place and hides the stone; none when the world
    // has no model for `id` (then nothing changes).
    GameObject* GetChunk();
    void HideChunk();

    static void Reflect();
};

}  // namespace strata
