/*
 * Switches a shared material between its golden look and its default one, and reads and writes the
 * record as JSON. isColorUsed picks the one property, colour or main texture, that both effect
 * methods touch, so changing it between the two calls would leave the gold in place. The codec
 * fills a whole new record before handing it over.
 */
#include "game/mine/CustomMaterial.h"

namespace strata {

void CustomMaterial::UpdateToGoldenEffect(const Color& color, const std::string& texture) {
    if (!material) return;
    if (isColorUsed) material->color = color;
    else material->mainTexture = texture;
}

void CustomMaterial::ApplyDefaultEffect() {
    if (!material) return;
    if (isColorUsed) material->color = defaultColor;
    else material->mainTexture = defaultTexture;
}

Json Codec<CustomMaterial>::ToJson(const CustomMaterial& m) {
    return Json{{"material", Codec<Material*>::ToJson(m.material)},
                {"defaultColor", Codec<Color>::ToJson(m.defaultColor)},
                {"defaultTexture", m.defaultTexture},
                {"isColorUsed", m.isColorUsed}};
}

std::string Codec<CustomMaterial>::FromJson(const Json& j, CustomMaterial& out, const RefResolver& r) {
    if (!j.is_object())
        return "expected {\"material\": name, \"defaultColor\": colour, \"defaultTexture\": name, \"isColorUsed\": "
               "bool}";
    // Keys are read into a fresh record, so a bad key returns its error with out untouched, and a
    // missing key gets the struct's default, not what out held before.
    CustomMaterial value;
    std::string err;
    if (j.contains("material") && (err = Codec<Material*>::FromJson(j["material"], value.material, r)).size())
        return "material: " + err;
    if (j.contains("defaultColor") && (err = Codec<Color>::FromJson(j["defaultColor"], value.defaultColor, r)).size())
        return "defaultColor: " + err;
    if (j.contains("defaultTexture") &&
        (err = Codec<std::string>::FromJson(j["defaultTexture"], value.defaultTexture, r)).size())
        return "defaultTexture: " + err;
    if (j.contains("isColorUsed") && (err = Codec<bool>::FromJson(j["isColorUsed"], value.isColorUsed, r)).size())
        return "isColorUsed: " + err;
    out = value;
    return {};
}

}  // namespace strata
