#pragma once
// A label of the UI: the words, their size, colour and placement inside the element's rectangle.
#include "engine/reflect/Codec.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace strata {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    std::string text;
    // The string-table key of the words, found from them when the file is loaded; empty for
    // numbers and names. Not a field of the file: content gives the English words only.
    std::string key;
    std::string font;  // a font of content/fonts; empty: the game's default font
    int fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool outline = false;
    Color outlineColor = Color::Black();
    float lineSpacing = 1.0f;
    // Shrinks (or grows) the size between the two limits so the words fit the rectangle.
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 72;

    // Puts the words of content into the player's language.
    void OnFieldsLoaded() override;
    // How the words are sized at the player's text scale (1: as laid out in the content). A
    // label drawn larger than laid out shrinks back into its rectangle rather than run out of
    // it, but never below the size it was laid out at (a best-fit label: its smallest size).
    float LayoutSize(float scale) const;
    float SmallestSize() const { return static_cast<float>(bestFit ? bestFitMinSize : fontSize); }
    bool ShrinksToFit(float scale) const { return bestFit || scale > 1.0f; }

    static void Reflect();
};

}  // namespace strata

STRATA_ENUM_NAMES(strata::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                  "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
