/*
 * Turns a world's palette into named material definitions and merges the sets of all worlds into
 * one JSON text. ForWorld builds a set from a few small helpers, which share Def for the common
 * keys. The rock and band colours are shaded from LayerStone, so a change to the layer ramp moves
 * all three together. Merge then lays the sets over the entries already on file.
 */
#include "tools/worldgen/MaterialSet.h"

#include "tools/worldgen/JsonText.h"
#include "tools/worldgen/MineLayout.h"

namespace strata::worldgen {

namespace {
using nlohmann::ordered_json;

// Without a texture the key is left out, not written as null. The keys keep the order in which
// they are set here.
ordered_json Def(const Rgb& colour, const char* texture = nullptr, double glossiness = 0.2) {
    ordered_json d;
    d["color"] = MaterialSet::ColourJson(colour);
    if (texture) d["mainTexture"] = texture;
    d["glossiness"] = glossiness;
    return d;
}

// The stone texture at a scale that keeps its speckles coarse on small rocks.
ordered_json Textured(const Rgb& colour, double glossiness, double scale) {
    ordered_json d = Def(colour, "stone", glossiness);
    d["mainTextureScale"] = ordered_json::array({scale, scale});
    return d;
}

// The emission is the same colour with its value multiplied by `glow`, so a lower glow gives a
// dimmer light of the same hue.
ordered_json Glowing(const Rgb& colour, double glow, double glossiness = 0.4) {
    ordered_json d = Def(colour, nullptr, glossiness);
    d["emission"] = MaterialSet::ColourJson(ColorMath::Shade(colour, glow));
    return d;
}
}  // namespace

// Rounding to three decimals keeps the written text short and free of "-0".
ordered_json MaterialSet::ColourJson(const Rgb& c) {
    return ordered_json::array({Round3(c.r), Round3(c.g), Round3(c.b), Round3(c.a)});
}

Rgb MaterialSet::LayerStone(const WorldDescription& d, int layer) {
    // With 5 layers, layer 2 gets t = 0.5, halfway down the ramp. A single layer takes the top
    // colour, which also avoids dividing by zero.
    int n = static_cast<int>(d.layers.size());
    double t = n > 1 ? static_cast<double>(layer) / (n - 1) : 0;
    return ColorMath::BlendHsv(d.palette.layerTop, d.palette.layerBottom, t);
}

// The loose stones lightest, the floor band a shade darker, the wall rocks darker still, so a
// tunnel reads as a path between its rock sides with the stones to break standing out.
Rgb MaterialSet::LayerRock(const WorldDescription& d, int layer) {
    return ColorMath::Shade(LayerStone(d, layer), 0.72, 0.08);
}
Rgb MaterialSet::LayerBand(const WorldDescription& d, int layer) {
    return ColorMath::Shade(LayerStone(d, layer), 0.8, 0.06);
}

MaterialSet MaterialSet::ForWorld(const WorldDescription& d) {
    MaterialSet m;
    const std::string p = d.prefix();
    const auto& c = d.palette;
    // Carries two colours: the sky's top as its colour and the horizon as its emission.
    ordered_json sky = Def(d.skyTop, nullptr, 0);
    sky["emission"] = ColourJson(d.skyHorizon);
    m.Add(p + "Sky", sky);
    ordered_json ground = Def(c.ground, "stone", 0.1);
    ground["mainTextureScale"] = ordered_json::array({2, 2});
    m.Add(p + "Ground", ground);
    for (int i = 0; i < static_cast<int>(d.layers.size()); ++i) {
        std::string n = std::to_string(i);
        m.Add(p + "Stone" + n, Textured(LayerStone(d, i), 0.25, 0.5));
        m.Add(p + "Rock" + n, Textured(LayerRock(d, i), 0.15, 0.5));
        m.Add(p + "Band" + n, Textured(LayerBand(d, i), 0.1, 0.35));
        // The colours repeat when there are more layers than colours: with 3, layer 3 uses the
        // first again. The list must not be empty, or the remainder divides by zero.
        m.Add(p + "Miner" + n, Def(c.miners[i % c.miners.size()], nullptr, 0.3));
    }
    m.Add(p + "Wood", Def(c.wood, "planks", 0.15));
    m.Add(p + "Crate", Def(ColorMath::Shade(c.wood, 1.25, -0.05), "planks", 0.15));
    m.Add(p + "Sign", Def(ColorMath::Shade(c.wood, 1.4, -0.1), "planks", 0.1));
    m.Add(p + "Roof", Def(c.roof, nullptr, 0.2));
    m.Add(p + "Metal", Def(c.metal, nullptr, 0.6));
    m.Add(p + "Rail", Def(ColorMath::Shade(c.metal, 0.7), nullptr, 0.7));
    m.Add(p + "Lamp", Glowing(c.lamp, 0.9));
    m.Add(p + "Window", Glowing(c.lamp, 0.6));
    m.Add(p + "Gem", Glowing(c.gem, 0.55, 0.9));
    return m;
}

// On a name clash the later source wins: shared over existing, worlds over both. Entries that
// nothing overwrites stay, so a material dropped from a world remains until it is removed from
// `existing`.
std::string MaterialSet::Merge(const nlohmann::json& existing, const nlohmann::json& shared,
                               const std::vector<MaterialSet>& worlds) {
    std::map<std::string, ordered_json> all;
    // Dumping and parsing again converts to the ordered type that the worlds' definitions use.
    if (existing.is_object())
        for (auto it = existing.begin(); it != existing.end(); ++it)
            all[it.key()] = ordered_json::parse(it.value().dump());
    if (shared.is_object())
        for (auto it = shared.begin(); it != shared.end(); ++it) all[it.key()] = ordered_json::parse(it.value().dump());
    for (const auto& w : worlds)
        for (const auto& [name, def] : w.definitions()) all[name] = def;
    std::string out = "{\n";
    bool first = true;
    for (const auto& [name, def] : all) {
        if (!first) out += ",\n";
        first = false;
        // The huge width keeps each definition on one line.
        std::string line = JsonText::Format(def, 100000);
        line.pop_back();
        // Dumping the name adds its quotes and escapes.
        out += "  " + ordered_json(name).dump() + ": " + line;
    }
    return out + "\n}\n";
}

}  // namespace strata::worldgen
