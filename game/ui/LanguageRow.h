#pragma once
// The Language row of the settings: shows the language choice (automatic, English, Deutsch) and,
// on a tap, moves to the next one, stored at once. The screen changes language in the same
// frame: every label of the tables, and the amounts of the HUD in the new number format.
#include "engine/core/Component.h"

namespace strata {

class GameObject;
class Text;

class LanguageRow : public Component {
public:
    Text* valueText = nullptr;

    void OnEnable() override;
    void Cycle();

    // Puts the row (content/prefabs/ui/LanguageRow) into the settings' card under the numbers
    // row, when the settings first open: the card's rows close up to make room, each keeping its
    // order, so the card stays the size the screen fits it at, and a game that never opens the
    // settings is exactly the game it was. Later calls find the row in place and do nothing.
    static GameObject* AddTo(GameObject* card);

    static void Reflect();

private:
    void Show();
};

}  // namespace strata
