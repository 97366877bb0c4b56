/*
 * Gathers numbers from the game's JSON content for the pacing estimate and the mine's layout. Read
 * takes the miner's swing and axe reach first, then bounds each stone model; ShippedTuning works
 * apart from it and lays the economy's values over PacingTuning's defaults. Both start from a
 * struct full of defaults and replace a field only when the JSON holds a usable value, so a gap in
 * the content leaves the default. Problems come back as text: a bad model goes to the errors, a
 * guess about the miner or the tuning to the notes.
 */
#include "tools/worldgen/ContentInfo.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

namespace strata::worldgen {

namespace {

using nlohmann::json;

// A file that cannot be opened and text that does not parse both end as nullopt with the reason in
// `fault`; parse throws, and the catch keeps that from the callers. On success `fault` is left as
// it was.
std::optional<json> ReadJson(const std::string& path, std::string& fault) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fault = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return json::parse(text.str());
    } catch (const std::exception& e) {
        fault = path + ": " + e.what();
        return std::nullopt;
    }
}

// All or nothing: an array of two numbers, or one with a text in it, gives the whole fallback, not
// a mix of read and default axes.
glm::dvec3 Vec(const json& def, const char* key, glm::dvec3 fallback) {
    if (!def.is_object() || !def.contains(key)) return fallback;
    const json& v = def[key];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) return fallback;
    return {v[0].get<double>(), v[1].get<double>(), v[2].get<double>()};
}

// The first match wins, and the pointer leads into `object` itself, so the caller's document must
// outlive it.
const json* Component(const json& object, const std::string& type) {
    if (!object.contains("components") || !object["components"].is_array()) return nullptr;
    for (const auto& c : object["components"])
        if (c.is_object() && c.value("type", "") == type) return &c;
    return nullptr;
}

const json* Child(const json& object, const std::string& name) {
    if (!object.contains("children") || !object["children"].is_array()) return nullptr;
    for (const auto& c : object["children"])
        if (c.is_object() && c.value("name", "") == name) return &c;
    return nullptr;
}

// Works in stages that fail separately: a missing animation does not stop the worker from being
// read, and a hit count found there stays even if the search for the axe's collider then gives up.
void ReadMiner(const std::string& dir, ContentInfo& info, std::vector<std::string>& notes) {
    std::string fault;
    auto anim = ReadJson(dir + "/anim/Miner.json", fault);
    bool clipFound = false;
    if (anim && (*anim).contains("states") && (*anim)["states"].is_array()) {
        for (const auto& s : (*anim)["states"]) {
            if (!s.is_object() || s.value("name", "") != "Work") continue;
            info.workClip = s.value("length", info.workClip);
            if (s.contains("events") && s["events"].is_array())
                for (const auto& e : s["events"]) {
                    // An event without a numeric time is skipped, so the default time stays; if a
                    // function is named twice, the later event wins.
                    if (!e.is_object() || !e.contains("time") || !e["time"].is_number()) continue;
                    if (e.value("function", "") == "AxeMoveDown") info.axeDownTime = e["time"].get<double>();
                    if (e.value("function", "") == "AxeMoveUp") info.axeUpTime = e["time"].get<double>();
                }
            clipFound = true;
        }
    }
    if (!clipFound)
        notes.push_back("no \"Work\" state in anim/Miner.json (" + fault + "); the estimate assumes a 1 s swing");

    auto worker = ReadJson(dir + "/prefabs/Worker.json", fault);
    const json* script = worker ? Component(*worker, "WorkerScript") : nullptr;
    if (!script) {
        notes.push_back("no miner in prefabs/Worker.json (" + fault + "); the axe's reach is a guess");
        return;
    }
    const json fields = script->value("fields", json::object());
    if (fields.contains("maxHits") && fields["maxHits"].is_number_integer())
        info.maxHits = fields["maxHits"].get<int>();
    std::string axePath = fields.contains("axeCollider") && fields["axeCollider"].is_string()
                              ? fields["axeCollider"].get<std::string>()
                              : "Axe";

    // Follow the path from the miner's root, gathering each object's pose.
    const json* node = &*worker;
    // Maps the current object's space to the miner's. It starts as the identity and the root's own
    // pose is left out, because the result is wanted relative to the miner, wherever the prefab
    // places it.
    glm::dmat4 frame(1.0);
    std::stringstream segments(axePath);
    std::string name;
    // An empty path yields no segment, so the collider is then looked for on the root itself. A
    // name that is not found leaves `node` null, which ends in the note below.
    while (node && std::getline(segments, name, '/')) {
        node = Child(*node, name);
        if (!node) break;
        glm::dvec3 euler = Vec(*node, "rotation", {0, 0, 0});
        // Must keep the same order as RotateEuler, which later turns the axe centre computed here.
        glm::dquat q = glm::angleAxis(glm::radians(euler.y), glm::dvec3(0, 1, 0)) *
                       glm::angleAxis(glm::radians(euler.x), glm::dvec3(1, 0, 0)) *
                       glm::angleAxis(glm::radians(euler.z), glm::dvec3(0, 0, 1));
        glm::dmat4 local = glm::translate(glm::dmat4(1.0), Vec(*node, "position", {0, 0, 0})) * glm::mat4_cast(q) *
                           glm::scale(glm::dmat4(1.0), Vec(*node, "scale", {1, 1, 1}));
        // The parent's frame stays on the left, so a child's offset is turned and scaled by the
        // objects above it: a child at x = 1 under a parent scaled by 2 lands 2 from that parent.
        frame = frame * local;
    }
    const json* collider = node ? Component(*node, "SphereCollider") : nullptr;
    if (!collider) {
        notes.push_back("no SphereCollider at the miner's axe '" + axePath + "'; the axe's reach is a guess");
        return;
    }
    const json cf = collider->value("fields", json::object());
    glm::dvec3 centre = Vec(cf, "center", {0, 0, 0});
    double radius = cf.contains("radius") && cf["radius"].is_number() ? cf["radius"].get<double>() : 0.5;
    info.axeCentre = glm::dvec3(frame * glm::dvec4(centre, 1.0));
    // The columns' lengths are the scales along the three axes. A sphere takes the largest: radius
    // 0.5 under scales 1, 2, 1 becomes 1.
    double scale = std::max(
        {glm::length(glm::dvec3(frame[0])), glm::length(glm::dvec3(frame[1])), glm::length(glm::dvec3(frame[2]))});
    info.axeRadius = radius * scale;
}

}  // namespace

glm::dvec3 RotateEuler(const glm::dvec3& v, const glm::dvec3& e) {
    // A yaw of 90 turns +z to +x, which agrees with Heading in MineLayout, so an axe centre turned
    // here points the way the miner faces.
    glm::dquat q = glm::angleAxis(glm::radians(e.y), glm::dvec3(0, 1, 0)) *
                   glm::angleAxis(glm::radians(e.x), glm::dvec3(1, 0, 0)) *
                   glm::angleAxis(glm::radians(e.z), glm::dvec3(0, 0, 1));
    return q * v;
}

// A model with a fault is reported and left out of `models`, and the rest are still read, so one
// run lists every bad model. MineLayout looks models up with at(), which throws for a missing
// name, so check `errors` before building a layout.
ContentInfo ContentInfo::Read(const std::string& dir, const std::vector<std::string>& modelNames,
                              std::vector<std::string>& errors, std::vector<std::string>& notes) {
    ContentInfo info;
    ReadMiner(dir, info, notes);
    for (const auto& model : modelNames) {
        std::string fault;
        auto def = ReadJson(dir + "/prefabs/" + model + ".json", fault);
        if (!def) {
            errors.push_back("stone model '" + model + "': " + fault);
            continue;
        }
        // Starts inside out, so the first piece sets both corners.
        ModelBounds b{{1e9, 1e9, 1e9}, {-1e9, -1e9, -1e9}};
        int pieces = 0;
        if (def->contains("children") && (*def)["children"].is_array())
            for (const auto& piece : (*def)["children"]) {
                if (!Component(piece, "ChunkScript")) continue;
                // On one axis, a piece at 1 with scale 0.5 spans 0.7 to 1.3. The piece's rotation
                // is not read.
                glm::dvec3 p = Vec(piece, "position", {0, 0, 0});
                glm::dvec3 s = Vec(piece, "scale", {1, 1, 1});
                // A piece is a unit-sized mesh; 0.6 of its scale covers it turned either way.
                b.min = glm::min(b.min, p - s * 0.6);
                b.max = glm::max(b.max, p + s * 0.6);
                ++pieces;
            }
        // Without this check the box would stay inside out and give stones a huge negative size.
        if (pieces == 0) {
            errors.push_back("stone model '" + model + "' has no breakable pieces");
            continue;
        }
        info.models[model] = b;
    }
    return info;
}

}  // namespace strata::worldgen

namespace strata::worldgen {

PacingTuning ContentInfo::ShippedTuning(const std::string& dir, std::vector<std::string>& notes) {
    PacingTuning t;
    std::string fault;
    if (auto remote = ReadJson(dir + "/remote-config.json", fault); remote && remote->is_object()) {
        auto number = [&](const char* key, double& out) {
            auto it = remote->find(key);
            // The game keeps its own value for a 0 of these keys, as it does for a text.
            if (it != remote->end() && it->is_number() && it->get<double>() != 0) out = it->get<double>();
        };
        number("upgrade_time_seconds_profit", t.profitSeconds);
        number("upgrade_time_seconds_speed", t.speedSeconds);
        number("upgrade_time_seconds_hiring", t.hiringSeconds);
        number("level_up_bonus_multiplier", t.levelUpPercent);
    } else {
        notes.push_back("remote-config.json: " + (fault.empty() ? std::string("not a JSON object") : fault) +
                        "; the estimate uses the code's tuning");
    }
    fault.clear();
    auto scene = ReadJson(dir + "/scenes/GamePlay.json", fault);
    // Without a scene the values gathered so far stand, and no note is made.
    if (!scene || !scene->contains("objects")) return t;
    for (const auto& object : (*scene)["objects"]) {
        const nlohmann::json* economy = Component(object, "GameManager");
        if (!economy || !economy->contains("fields")) continue;
        const auto& f = (*economy)["fields"];
        // Takes an amount only if its moneyPrefix is 0 or absent, when `value` is the plain
        // number; with another prefix the default stays.
        auto money = [&](const char* key, double& out) {
            if (f.contains(key) && f[key].is_object() && f[key].value("moneyPrefix", 0) == 0 &&
                f[key].contains("value") && f[key]["value"].is_number())
                out = f[key]["value"].get<double>();
        };
        money("additionAmountOnUpgrade", t.earningStep);
        money("currentEarningAmount", t.tripEarning);
    }
    return t;
}

}  // namespace strata::worldgen
