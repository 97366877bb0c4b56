#pragma once
// One of the world's shared materials that the golden effect turns gold, with the look it has
// by default. A plain record inside LevelData.
#include "engine/graphics/Graphics.h"

#include <string>

namespace strata {

struct CustomMaterial {
    Material* material = nullptr;
    Color defaultColor = Color::White();
    std::string defaultTexture;
    bool isColorUsed = true;  // true: the effect changes the colour, false: the main texture

    void UpdateToGoldenEffect(const Color& color, const std::string& texture);
    void ApplyDefaultEffect();
};

// Written as {"material": "Name", "defaultColor": [r, g, b, a], "defaultTexture": "tex", "isColorUsed": true};
// missing keys keep their defaults.
template <>
struct Codec<CustomMaterial> {
    static Json ToJson(const CustomMaterial& m);
    static std::string FromJson(const Json& j, CustomMaterial& out, const RefResolver& r);
};

}  // namespace strata
