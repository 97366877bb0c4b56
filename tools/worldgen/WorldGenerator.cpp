/*
 * Turns a content folder's descriptions into finished files held in memory, then writes them or
 * compares them with the disk. Generate parses the descriptions, checks the worlds against each
 * other and builds them in order of index, since a world's pacing starts from the economy the one
 * before ended with. Faults are collected in the Generation, and Generate returns early after a
 * stage that leaves some. Write and Differences work from the Generation they are given; neither
 * looks at its errors, so a caller tests ok() first.
 */
#include "tools/worldgen/WorldGenerator.h"

#include "tools/worldgen/ContentInfo.h"
#include "tools/worldgen/JsonText.h"
#include "tools/worldgen/MaterialSet.h"
#include "tools/worldgen/MineLayout.h"
#include "tools/worldgen/WorldWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace strata::worldgen {

namespace fs = std::filesystem;

namespace {

// The world change clears the saved progress of layers 0 to 7 only, and spawning stops switching
// path objects at layer 8: more layers would carry stale progress from one world to the next.
constexpr int MaxLayers = 8;

// Binary mode keeps line endings as they are, so Differences compares exact bytes. Nothing comes
// back when the file cannot be opened, while an empty file gives an empty text.
std::optional<std::string> ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Names "W<digits>_..." belong to the generated worlds.
bool IsWorldMaterial(const std::string& name) {
    if (name.size() < 3 || name[0] != 'W') return false;
    std::size_t i = 1;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
    // At least one digit must have been passed and an underscore must follow: "W12_Rock0" matches,
    // "W_Rock" and "Wood" do not. Generate removes the matches from the old materials, so a
    // material made by hand needs another kind of name.
    return i > 1 && i < name.size() && name[i] == '_';
}

void CheckWorld(const WorldDescription& d, const std::string& file, std::vector<std::string>& errors,
                std::vector<std::string>& warnings) {
    const int layers = static_cast<int>(d.layers.size());
    if (layers > MaxLayers)
        errors.push_back(fmt::format(
            "{}: {} layers; a world has at most {} (the world change clears the progress of layers 0 to 7 only)", file,
            layers, MaxLayers));
    const int perLayer = d.tuning.minersPerLayer;
    if (layers * perLayer > d.maxCharacters)
        errors.push_back(fmt::format(
            "{}: {} layers need {} miners to reach the deepest one, but maxCharacters is {}: the world could never "
            "complete",
            file, layers, (layers - 1) * perLayer + 1, d.maxCharacters));
    // With the names "Mine1" and "Mine", stone 2 of the first and stone 12 of the second would
    // both be "Mine12".
    if (!d.worldName.empty() && std::isdigit(static_cast<unsigned char>(d.worldName.back())))
        errors.push_back(file +
                         ": worldName must not end in a digit (the outer-stone keys append the stone's number to it)");
    for (int i = 0; i < layers; ++i) {
        // Folds the direction into 0 to 90, adding 90 because fmod keeps the sign: -50 gives 40,
        // which is 5 from the corner at 45 and is warned about.
        double a = std::fmod(std::fmod(d.layers[i].direction, 90.0) + 90.0, 90.0);
        if (std::fabs(a - 45) < 12)
            warnings.push_back(fmt::format(
                "{}: layer {} leaves the shaft at {} degrees, close to a corner post of the lift frame (45 + 90k)",
                file, i, d.layers[i].direction));
        for (int j = 0; j < i; ++j) {
            double diff = std::fabs(std::fmod(std::fabs(d.layers[i].direction - d.layers[j].direction), 360.0));
            // Takes the shorter way round: 350 and 10 differ by 340, which becomes 20 and counts
            // as too close for neighbouring layers.
            diff = std::min(diff, 360 - diff);
            if (j == i - 1 && diff < 30)
                warnings.push_back(fmt::format("{}: layers {} and {} leave the shaft within {} degrees of each other",
                                               file, j, i, diff));
        }
    }
}

std::vector<LayerRoute> Routes(const MineLayout& layout) {
    std::vector<LayerRoute> routes;
    for (const auto& l : layout.layers)
        routes.push_back({l.commonLength(), l.entranceToRoute(), l.dropToEntrance(), l.routeDistance});
    return routes;
}

}  // namespace

Generation WorldGenerator::Generate() const {
    Generation g;
    const fs::path root(_content);
    const fs::path sources = root / SourceFolder;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(sources, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > 10 && name.ends_with(".desc.json")) files.push_back(it->path());
    }
    if (ec || files.empty()) {
        g.errors.push_back("no world descriptions (*.desc.json) in " + sources.string());
        return g;
    }
    // A directory is listed in no fixed order; sorting keeps the messages in the same order from
    // run to run.
    std::sort(files.begin(), files.end());

    const PacingTuning shipped = ContentInfo::ShippedTuning(_content, g.warnings);
    std::vector<std::pair<WorldDescription, std::string>> worlds;
    for (const auto& path : files) {
        const std::string where = path.filename().string();
        auto text = ReadText(path);
        if (!text) {
            g.errors.push_back("cannot read " + path.string());
            continue;
        }
        nlohmann::json parsed;
        try {
            parsed = nlohmann::json::parse(*text);
        } catch (const std::exception& e) {
            g.errors.push_back(where + ": not valid JSON: " + e.what());
            continue;
        }
        std::vector<std::string> faults;
        auto d = WorldDescription::Parse(parsed, faults, shipped);
        for (const auto& f : faults) g.errors.push_back(where + ": " + f);
        if (d) worlds.emplace_back(std::move(*d), where);
    }
    std::sort(worlds.begin(), worlds.end(), [](const auto& a, const auto& b) { return a.first.index < b.first.index; });
    for (std::size_t i = 1; i < worlds.size(); ++i)
        if (worlds[i].first.index == worlds[i - 1].first.index)
            g.errors.push_back(fmt::format("{} and {} are both world {}", worlds[i - 1].second, worlds[i].second,
                                           worlds[i].first.index));
    // Both orders of a pair are tried, as either name may be the shorter one; two equal names are
    // reported from both sides.
    for (std::size_t i = 0; i < worlds.size(); ++i)
        for (std::size_t j = 0; j < worlds.size(); ++j)
            if (i != j && worlds[j].first.worldName.rfind(worlds[i].first.worldName, 0) == 0)
                g.errors.push_back(
                    fmt::format("{}: worldName '{}' begins with the worldName of {}; their saved keys could clash",
                                worlds[j].second, worlds[j].first.worldName, worlds[i].second));
    std::set<std::string> modelSet;
    for (const auto& [d, file] : worlds) {
        CheckWorld(d, file, g.errors, g.warnings);
        modelSet.insert(d.stoneModels.begin(), d.stoneModels.end());
    }
    ContentInfo content = ContentInfo::Read(_content, {modelSet.begin(), modelSet.end()}, g.errors, g.warnings);
    // Layouts are built only from descriptions that passed, and one faulty file holds back all the
    // worlds.
    if (!g.ok()) return g;

    std::vector<MaterialSet> materialSets;
    const EconomyState* carried = nullptr;
    for (auto& [d, file] : worlds) {
        // These four come from the content and replace what the tuning held. ReadTuning has no
        // keys for them, so no setting of the description is lost.
        d.tuning.workClip = content.workClip;
        d.tuning.axeDownTime = content.axeDownTime;
        d.tuning.axeUpTime = content.axeUpTime;
        d.tuning.maxHits = content.maxHits;
        std::vector<std::string> faults;
        MineLayout layout = MineLayout::Build(d, content, faults);
        for (const auto& f : faults) g.errors.push_back(file + ": " + f);
        g.files["worlds/" + d.fileName()] = JsonText::Format(WorldWriter::Write(d, layout));
        materialSets.push_back(MaterialSet::ForWorld(d));
        PacingModel model(d.tuning, Routes(layout), d.maxCharacters);
        // Estimate reads `carried` before push_back runs. That order is needed, since the pointer
        // leads into g.worlds and push_back may move its elements; the next line then points it at
        // the new last one. For the depth, bottomY counts as 2.0 below the deepest floor: a
        // surface at 25 and a bottom at 5 give 25 - 7 = 18.
        g.worlds.push_back({d, model.Estimate(carried), layout.radius, d.surfaceY - (layout.bottomY + 2.0)});
        // A world whose estimate does not complete (worldComplete below 0) passes nothing on, so
        // the next one is estimated without a carried state.
        carried = g.worlds.back().pacing.worldComplete >= 0 ? &g.worlds.back().pacing.end : nullptr;
    }
    if (!g.ok()) {
        // A world the miners could not finish is not written at all.
        g.files.clear();
        return g;
    }

    // Both start as empty objects, so a missing materials.json means no old entries rather than an
    // error.
    nlohmann::json existing = nlohmann::json::object(), shared = nlohmann::json::object();
    if (auto text = ReadText(root / "materials.json")) {
        try {
            existing = nlohmann::json::parse(*text);
        } catch (const std::exception& e) {
            g.errors.push_back("materials.json: not valid JSON: " + std::string(e.what()));
        }
    }
    if (auto text = ReadText(root / SharedMaterials)) {
        try {
            shared = nlohmann::json::parse(*text);
        } catch (const std::exception& e) {
            g.errors.push_back(std::string(SharedMaterials) + ": not valid JSON: " + e.what());
        }
    } else {
        g.warnings.push_back(std::string("no ") + SharedMaterials +
                             ": the materials of the miner and the stone prefabs stay undefined");
    }
    // Names are collected first because erasing while iterating would invalidate the iterator.
    // Removing all of them means that a world taken away or renumbered leaves no materials behind;
    // those still wanted are handed to Merge again in materialSets.
    std::vector<std::string> stale;
    for (auto it = existing.begin(); existing.is_object() && it != existing.end(); ++it)
        if (IsWorldMaterial(it.key())) stale.push_back(it.key());
    for (const auto& name : stale) existing.erase(name);
    g.files["materials.json"] = MaterialSet::Merge(existing, shared, materialSets);
    return g;
}

// Goes on after a fault, so one failure does not stop the other files, and those already renamed
// stay replaced. Missing folders are not created here.
bool WorldGenerator::Write(const Generation& g, std::vector<std::string>& errors) const {
    bool ok = true;
    for (const auto& [relative, text] : g.files) {
        fs::path target = fs::path(_content) / relative;
        fs::path temp = target;
        temp += ".tmp";
        {
            // The inner block closes the stream before the rename, which some platforms refuse for
            // an open file. Flushing before the test brings a late fault such as a full disk to
            // light.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << text;
            out.flush();
            if (!out) {
                errors.push_back("cannot write " + temp.string());
                ok = false;
                continue;
            }
        }
        std::error_code ec;
        fs::rename(temp, target, ec);
        if (ec) {
            errors.push_back("cannot replace " + target.string() + ": " + ec.message());
            fs::remove(temp, ec);
            ok = false;
        }
    }
    return ok;
}

std::vector<std::string> WorldGenerator::Differences(const Generation& g) const {
    std::vector<std::string> out;
    for (const auto& [relative, text] : g.files) {
        auto onDisk = ReadText(fs::path(_content) / relative);
        if (!onDisk || *onDisk != text) out.push_back(relative);
    }
    // A world file that no description gives (its description removed or renamed) would ship
    // without the game ever counting it: the economy's maxWorlds follows the descriptions.
    std::error_code ec;
    // With `ec` a missing folder gives an empty loop instead of an exception. Subfolders are not
    // entered, so the sources in worlds/src are not seen.
    for (const auto& entry : fs::directory_iterator(fs::path(_content) / "worlds", ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !name.starts_with("World_") || !name.ends_with(".json") ||
            name.ends_with(".desc.json"))
            continue;
        if (!g.files.count("worlds/" + name)) out.push_back("worlds/" + name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace strata::worldgen
