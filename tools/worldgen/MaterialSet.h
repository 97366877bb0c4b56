#pragma once
// A world's materials, named with the world's prefix ("W0_Stone3"), and the merge of every
// world's set into content/materials.json.
#include "tools/worldgen/ColorMath.h"
#include "tools/worldgen/WorldDescription.h"

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace strata::worldgen {

class MaterialSet {
public:
    // The world's own materials.
    static MaterialSet ForWorld(const WorldDescription& d);
    // Stone colour of layer i: from the palette's top colour down to its bottom colour.
    static Rgb LayerStone(const WorldDescription& d, int layer);
    static Rgb LayerRock(const WorldDescription& d, int layer);
    static Rgb LayerBand(const WorldDescription& d, int layer);
    static nlohmann::ordered_json ColourJson(const Rgb& c);

    void Add(const std::string& name, nlohmann::ordered_json definition) { _defs[name] = std::move(definition); }
    const std::map<std::string, nlohmann::ordered_json>& definitions() const { return _defs; }

    // materials.json text: the `existing` entries, then the `shared` ones and every world's set
    // written over them; sorted by name, one material a line.
    static std::string Merge(const nlohmann::json& existing, const nlohmann::json& shared,
                             const std::vector<MaterialSet>& worlds);

private:
    std::map<std::string, nlohmann::ordered_json> _defs;
};

}  // namespace strata::worldgen
