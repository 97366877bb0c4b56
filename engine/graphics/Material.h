#pragma once
// Shared materials by name. Game code changes them (the golden look, a scrolling texture) and
// every renderer that uses one sees the change; the renderer reads them, the game never draws.
#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace strata {

class Material {
public:
    explicit Material(std::string materialName) : name(std::move(materialName)) {}
    std::string name;
    Color color = Color::White();
    std::string mainTexture;  // procedural texture name known to the renderer, empty for none
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};
    Color emission = Color::Black();
    float glossiness = 0.2f;
};

// The materials of the running game. Content defines them in materials.json
// ({"Name": {"color": [r,g,b,a], "mainTexture": "stone", "glossiness": 0.3}, ...}); a name that
// is not defined gets a plain white material, so a typo shows instead of crashing.
class Materials {
public:
    static Material* Get(const std::string& name);
    static Material* Find(const std::string& name);
    // Reads definitions (the file's content); returns problems as text, empty when all went well.
    static std::string Define(const nlohmann::json& definitions);
    static void Clear();
    static const std::map<std::string, std::unique_ptr<Material>>& All();
};

}  // namespace strata
