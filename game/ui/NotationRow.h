#pragma once
// The Numbers row of the settings: shows the number notation in use and, on a tap, moves to the
// next one (letters, scientific, engineering), stored at once. The HUD redraws its amounts in
// the new notation in the same frame.
#include "engine/core/Component.h"

namespace strata {

class Text;

class NotationRow : public Component {
public:
    Text* valueText = nullptr;

    void OnEnable() override;
    void Cycle();

    static void Reflect();

private:
    void Show();
};

}  // namespace strata
