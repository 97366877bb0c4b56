#pragma once
// The short description a designer writes for one world (content/worlds/src/World_N.desc.json):
// its look, the layers' shape and length, the outer stones, camera and visitor settings, the seed,
// and the pacing targets the estimate is compared with.
#include "tools/worldgen/ColorMath.h"
#include "tools/worldgen/PacingTuning.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace strata::worldgen {

struct LayerDesc {
    double direction = 0;         // yaw in degrees at which the tunnel leaves the shaft
    int points = 16;              // working points; the miners' route has twice as many less one
    int curl = 1;                 // 1: the tunnel winds counter-clockwise seen from above, -1: clockwise
    std::optional<double> depth;  // floor below the surface; default from the layer spacing
    int stones = 0;               // intact stones; 0: as many as the miners will break
    std::vector<double> mix;      // weights over the stone models; empty: the world's mix
};

struct OuterStoneDesc {
    int layer = 0;
    int point = 0;  // route point from which the miners' axes reach it
    bool gem = false;
    int gems = 1;
};

struct PaletteDesc {
    Rgb layerTop, layerBottom;  // stone of the first and of the deepest layer
    Rgb ground, wood, roof, metal, lamp, gem, golden, cartStone;
    std::vector<Rgb> miners;  // body colour of each layer's miners (cycled)
};

struct WorldDescription {
    int index = 0;          // World_<index>.json, materials "W<index>_..."
    std::string worldName;  // prefix of the saved outer-stone keys
    std::uint64_t seed = 1;
    int maxCharacters = 40;
    double surfaceY = 25;  // height of the ground; the camera starts at this height
    Rgb skyTop, skyHorizon;
    PaletteDesc palette;

    double layerTop = 3.6;      // first layer's floor below the surface
    double layerSpacing = 3.6;  // floor to floor
    double pointSpacing = 1.4;  // between working points
    double pitch = 2.6;         // a winding tunnel moves this far out per full turn
    double tunnelWidth = 1.6;
    double crystals = 0;  // share of wall rocks that grow as glowing crystals instead
    std::vector<LayerDesc> layers;

    std::vector<std::string> stoneModels;  // breakable model prefabs, picked by a stone's id
    std::vector<double> stoneMix;
    std::vector<OuterStoneDesc> outerStones;

    double cameraMinFov = 25;
    double cameraMaxFov = 60;
    std::optional<double> cameraTop, cameraBottom;
    double vipScale = 1;
    double vipRadius = 3.8;
    int vipPoints = 6;

    PacingTargets targets;
    PacingTuning tuning;

    std::string prefix() const { return "W" + std::to_string(index) + "_"; }
    std::string fileName() const { return "World_" + std::to_string(index) + ".json"; }

    // Reads a description; every fault found is appended to `errors` (with where it is), and
    // nothing comes back when there was one.
    // `base` is the tuning the description's own "tuning" overrides (the shipped one).
    static std::optional<WorldDescription> Parse(const nlohmann::json& text, std::vector<std::string>& errors,
                                                 const PacingTuning& base = {});
};

}  // namespace strata::worldgen
