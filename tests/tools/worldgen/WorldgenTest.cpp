// The world generator: the same descriptions always give the same files, faults in a
// description are named with their place, the materials merge keeps what is not a world's, the
// shipped worlds meet their own pacing targets, their rocks come from a few shapes each, and the
// trip estimate agrees with a hand count.
#include "tools/worldgen/ContentInfo.h"
#include "tools/worldgen/MineLayout.h"
#include "tools/worldgen/PacingModel.h"
#include "tools/worldgen/WorldGenerator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>
#include <ostream>

using namespace strata::worldgen;
namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(STRATA_SOURCE_DIR) / "content";

// Parsing an unopened or empty stream throws, so a missing description ends the test with an
// exception instead of letting it run on with a null document.
nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// Binary mode keeps line ends as given, which matters because these files are later compared with
// generated text. An existing file is replaced whole; its folder has to exist already, since
// opening a stream creates none.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A content folder of its own: the repository's prefabs and animations, and descriptions the
// test may change.
class ScratchContent {
public:
    // The process id keeps apart test programs running at the same time, and the counter keeps
    // apart the objects within one process, so no two fixtures share a folder.
    ScratchContent() {
        static std::atomic<int> counter{0};
        _root = fs::temp_directory_path() /
                ("strata-worldgen-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Making the nested folder also makes the root, so this has to come before the links and
        // the copy, which need their parent in place.
        fs::create_directories(_root / "worlds" / "src");
        // Prefabs and animations are links into the repository, so a test must not write below
        // them: the change would land in the real content. The folder `worlds/src` is a real one
        // because Describe writes there.
        fs::create_directory_symlink(kContent / "prefabs", _root / "prefabs");
        fs::create_directory_symlink(kContent / "anim", _root / "anim");
        fs::copy_file(kContent / "worlds/src/Shared.materials.json", _root / "worlds/src/Shared.materials.json");
    }
    ~ScratchContent() {
        // The error_code overload keeps a failed clean-up from throwing out of the destructor.
        // Removing the tree deletes the two links themselves and does not follow them, so the
        // repository's folders stay.
        std::error_code ec;
        fs::remove_all(_root, ec);
    }
    // A second call with the same file name replaces the first description, which is how one test
    // generates twice from one folder with different seeds.
    void Describe(const std::string& file, const nlohmann::json& description) {
        WriteText(_root / "worlds/src" / file, description.dump(2));
    }
    std::string root() const { return _root.string(); }

private:
    fs::path _root;
};

nlohmann::json World0() { return ReadJson(kContent / "worlds/src/World_0.desc.json"); }

// A substring is enough, so a test can name just the telling part of a message and still pass when
// other errors are reported beside it.
bool Mentions(const Generation& g, const std::string& text) {
    for (const auto& e : g.errors)
        if (e.find(text) != std::string::npos) return true;
    return false;
}

TEST(WorldgenTest, SameDescriptionsGiveByteIdenticalFiles) {
    // One generator runs twice on purpose: anything it carried over from the first run into the
    // second would show up as a difference between the two file maps.
    WorldGenerator generator(kContent.string());
    Generation a = generator.Generate();
    Generation b = generator.Generate();
    ASSERT_TRUE(a.ok()) << ::testing::PrintToString(a.errors);
    EXPECT_EQ(a.files, b.files);
    EXPECT_TRUE(a.files.count("worlds/World_0.json"));
    EXPECT_TRUE(a.files.count("worlds/World_1.json"));
    EXPECT_TRUE(a.files.count("materials.json"));
}

TEST(WorldgenTest, AnotherSeedGivesAnotherWorldOfTheSameShape) {
    ScratchContent scratch;
    nlohmann::json d = World0();
    scratch.Describe("World_0.desc.json", d);
    Generation first = WorldGenerator(scratch.root()).Generate();
    // Reading the seed as a 64-bit unsigned number keeps the addition in integers over the seed's
    // whole range.
    d["seed"] = d["seed"].get<std::uint64_t>() + 1;
    scratch.Describe("World_0.desc.json", d);
    Generation second = WorldGenerator(scratch.root()).Generate();
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_NE(first.files["worlds/World_0.json"], second.files["worlds/World_0.json"]);
    // The seed moves rocks about; the paths the miners walk and so the pacing stay the same.
    EXPECT_EQ(first.worlds[0].pacing.worldComplete, second.worlds[0].pacing.worldComplete);
}

// One way to spoil a description that is otherwise valid. `change` edits a fresh copy of World_0's
// description in place, and `expected` is a part of the error that must come back, not the whole
// text.
struct Fault {
    const char* what;
    std::function<void(nlohmann::json&)> change;
    const char* expected;
};
// Named in the test output, not dumped as raw bytes.
void PrintTo(const Fault& c, std::ostream* os) { *os << c.what; }

class WorldgenFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(WorldgenFaultTest, IsRefusedWithItsPlace) {
    ScratchContent scratch;
    nlohmann::json d = World0();
    GetParam().change(d);
    scratch.Describe("World_0.desc.json", d);
    Generation g = WorldGenerator(scratch.root()).Generate();
    EXPECT_FALSE(g.ok());
    EXPECT_TRUE(Mentions(g, GetParam().expected)) << ::testing::PrintToString(g.errors);
    // A refused description must leave nothing to write, not even the files that do not depend on
    // the faulty part.
    EXPECT_TRUE(g.files.empty());
}

// The edits lean on the shape of World_0's description. The "nine layers" case appends a single
// copy of the first layer, so it passes the limit of 8 just as long as that description lists 8
// layers; shortening it would call for more copies here.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, WorldgenFaultTest,
    ::testing::Values(
        Fault{"misspelt key", [](auto& d) { d["layerz"] = 1; }, "world: unknown key 'layerz'"},
        Fault{"colour", [](auto& d) { d["palette"]["roof"] = "red"; }, "world.palette.roof: expected a colour"},
        Fault{"nine layers", [](auto& d) { d["layers"]["list"].push_back(d["layers"]["list"][0]); },
              "a world has at most 8"},
        Fault{"too few miners", [](auto& d) { d["maxCharacters"] = 30; }, "the world could never complete"},
        Fault{"outer stone past the route", [](auto& d) { d["outerStones"][0]["point"] = 5000; },
              "world.outerStones[0].point"},
        Fault{"outer stone in a missing layer", [](auto& d) { d["outerStones"][0]["layer"] = 12; },
              "there is no layer 12"},
        Fault{"name ending in a digit", [](auto& d) { d["worldName"] = "Mine1"; }, "must not end in a digit"},
        Fault{"unknown stone model", [](auto& d) { d["stones"]["models"][0] = "NoSuchStone"; },
              "stone model 'NoSuchStone'"},
        Fault{"points too close", [](auto& d) { d["layers"]["pointSpacing"] = 0.6; },
              "too close for the completion volume"},
        Fault{"weights",
              [](auto& d) {
                  // Two plain numbers in braces become the JSON array [1, 2]. The case therefore
                  // needs World_0 to list some other number of stone models than two.
                  d["stones"]["mix"] = {1, 2};
              },
              "world.stones.mix: one weight per stone model"}),
    [](const auto& info) {
        // Google Test accepts letters, digits and underscores in these names, so "misspelt key"
        // becomes "misspelt_key". Two faults whose texts differ just in punctuation would end up
        // with the same name, which is not allowed. The cast is needed because isalnum is
        // undefined for negative char values.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(WorldgenTest, WorldNamesThatCouldShareSavedKeysAreRefused) {
    ScratchContent scratch;
    nlohmann::json a = World0(), b = World0();
    // The second world gets its own index so that the two descriptions differ there, and its name
    // is the first one's with letters added, which makes the first a prefix of the second without
    // ending in a digit.
    b["index"] = 1;
    b["worldName"] = a["worldName"].get<std::string>() + "Deep";
    scratch.Describe("World_0.desc.json", a);
    scratch.Describe("World_1.desc.json", b);
    Generation g = WorldGenerator(scratch.root()).Generate();
    EXPECT_TRUE(Mentions(g, "begins with the worldName")) << ::testing::PrintToString(g.errors);
}

TEST(WorldgenTest, MaterialsKeepOtherEntriesAndDropThoseOfWorldsNoLongerDescribed) {
    ScratchContent scratch;
    scratch.Describe("World_0.desc.json", World0());
    // The old file holds one entry that belongs to no world and one named for world 7, which this
    // folder does not describe. The first must come through the merge with its colour intact, the
    // second must go.
    WriteText(fs::path(scratch.root()) / "materials.json",
              R"({"Foreign": {"color": "#123456"}, "W7_Stone0": {"color": "#FFFFFF"}})");
    WorldGenerator generator(scratch.root());
    Generation g = generator.Generate();
    ASSERT_TRUE(g.ok()) << ::testing::PrintToString(g.errors);
    auto merged = nlohmann::json::parse(g.files["materials.json"]);
    EXPECT_EQ(merged["Foreign"]["color"], "#123456");
    EXPECT_FALSE(merged.contains("W7_Stone0"));
    EXPECT_TRUE(merged.contains("W0_Stone0"));
    EXPECT_TRUE(merged.contains("StonePiece"));  // from the shared list

    // Written whole, then found equal; a changed file is found again.
    std::vector<std::string> errors;
    // Differences compares the generation with what is on disk, so it can report an empty list
    // just after everything has been written.
    ASSERT_TRUE(generator.Write(g, errors)) << ::testing::PrintToString(errors);
    EXPECT_TRUE(generator.Differences(g).empty());
    WriteText(fs::path(scratch.root()) / "worlds/World_0.json", "{}");
    // Comparing the whole list, not looking for one name in it, also proves that the untouched
    // files are not reported.
    EXPECT_EQ(generator.Differences(g), std::vector<std::string>{"worlds/World_0.json"});
    // A world left behind by a removed description is found too; the descriptions are not.
    ASSERT_TRUE(generator.Write(g, errors));
    // The write just before this has put World_0.json back; without it the list would hold that
    // file as well as the stray one.
    WriteText(fs::path(scratch.root()) / "worlds/World_1.json", "{}");
    EXPECT_EQ(generator.Differences(g), std::vector<std::string>{"worlds/World_1.json"});
}

TEST(WorldgenTest, ShippedWorldsMeetTheirPacingTargets) {
    Generation g = WorldGenerator(kContent.string()).Generate();
    ASSERT_TRUE(g.ok()) << ::testing::PrintToString(g.errors);
    ASSERT_GE(g.worlds.size(), 1u);
    const GeneratedWorld& first = g.worlds.front();
    const PacingTargets& t = first.description.targets;
    // The lower bound is needed beside the upper one: a negative time would slip under any
    // maximum.
    EXPECT_GE(first.pacing.firstTrip, 0);
    EXPECT_LE(first.pacing.firstTrip, t.firstTripSeconds);
    EXPECT_LE(first.pacing.firstUpgrade, 60);
    // The model's time is in seconds and the targets are in hours, so a completion time of 36000
    // counts as 10 hours.
    EXPECT_GE(first.pacing.worldComplete / 3600, t.worldHoursMin);
    EXPECT_LE(first.pacing.worldComplete / 3600, t.worldHoursMax);
    EXPECT_GE(first.pacing.capReached, 0) << "the hiring cap is reached in the first world";
    for (const auto& w : g.worlds)
        for (std::size_t i = 0; i < w.pacing.layers.size(); ++i) {
            // The trip, upgrade and completion checks above look at the first world, while these
            // layer limits hold for every layer of each world, against that world's own targets.
            double minutes = w.pacing.layers[i].fiveMinerPlayMinutes;
            EXPECT_GE(minutes, w.description.targets.layerMinutesMin) << w.description.worldName << " layer " << i;
            EXPECT_LE(minutes, w.description.targets.layerMinutesMax) << w.description.worldName << " layer " << i;
        }
}

// The mesh names of every object under `node`, by the name of the group they are in ("Walls",
// "S3", "OuterStones", ...).
void CollectMeshes(const nlohmann::json& node, const std::string& group,
                   std::map<std::string, std::multiset<std::string>>& out) {
    // Meshes are filed under the name passed in by the caller, which is the direct parent's name.
    // An object two levels below "Walls" is therefore filed under the object in between, and the
    // root's own meshes go under the empty name. The multiset keeps repeats, so its size counts
    // objects drawn and not shapes.
    if (node.contains("components"))
        for (const auto& c : node["components"])
            if (c["type"] == "MeshRenderer") out[group].insert(c["fields"]["mesh"].get<std::string>());
    if (node.contains("children"))
        for (const auto& child : node["children"]) CollectMeshes(child, node["name"].get<std::string>(), out);
}

// Searching backwards from position 0 matches at the start of the name and nowhere else. Repeats
// collapse in the set: "rock:a", "rock:a" and "piece:b" with the prefix "rock:" give one name.
std::set<std::string> Distinct(const std::multiset<std::string>& names, const std::string& prefix) {
    std::set<std::string> out;
    for (const auto& n : names)
        if (n.rfind(prefix, 0) == 0) out.insert(n);
    return out;
}

TEST(WorldgenTest, ShippedWorldsDrawTheirRocksFromAFewShapesPerKind) {
    Generation g = WorldGenerator(kContent.string()).Generate();
    ASSERT_TRUE(g.ok()) << ::testing::PrintToString(g.errors);
    for (const auto& [file, text] : g.files) {
        if (file.rfind("worlds/World_", 0) != 0) continue;
        std::map<std::string, std::multiset<std::string>> groups;
        CollectMeshes(nlohmann::json::parse(text), "", groups);
        std::multiset<std::string> stones, walls, all;
        // Stones are found by group name: "S" followed by a digit, such as "S3", or "OuterStones".
        // The length check comes first so that a group called just "S" is not read past its
        // letter, and a name like "Stones" does not count.
        for (const auto& [group, names] : groups) {
            all.insert(names.begin(), names.end());
            if (group == "Walls") walls.insert(names.begin(), names.end());
            else if (group == "OuterStones" ||
                     (group.size() > 1 && group[0] == 'S' && std::isdigit(static_cast<unsigned char>(group[1]))))
                stones.insert(names.begin(), names.end());
        }
        // These floors give the limits below their meaning: with no rocks collected, for example
        // after a group is renamed, every upper limit would pass on empty sets.
        ASSERT_GT(stones.size(), 100u) << file;
        ASSERT_GT(walls.size(), 300u) << file;
        EXPECT_LE(Distinct(stones, "rock:").size(), static_cast<std::size_t>(RockShapes::StoneCount)) << file;
        EXPECT_LE(Distinct(walls, "rock:").size(), static_cast<std::size_t>(RockShapes::WallCount)) << file;
        EXPECT_LE(Distinct(walls, "piece:").size(), static_cast<std::size_t>(RockShapes::CrystalCount)) << file;
        // Most of each pool is in use, so the mine is not made of a handful of rocks.
        EXPECT_GE(Distinct(stones, "rock:").size(), static_cast<std::size_t>(RockShapes::StoneCount * 3 / 4)) << file;
        // The product is taken before the division, so the integer arithmetic rounds down just
        // once: a pool of 10 would ask for 7 shapes.
        EXPECT_GE(Distinct(walls, "rock:").size(), static_cast<std::size_t>(RockShapes::WallCount * 3 / 4)) << file;
        // This covers the whole world, including meshes in groups that are neither walls nor
        // stones. Beyond the three rock pools there is room for 8 further mesh names.
        std::set<std::string> meshes(all.begin(), all.end());
        EXPECT_LE(meshes.size(), static_cast<std::size_t>(RockShapes::StoneCount + RockShapes::WallCount +
                                                          RockShapes::CrystalCount + 8))
            << file;
    }
}

TEST(WorldgenTest, OneMinerTakesTheSumOfItsTripsToFinishALayer) {
    PacingTuning t;
    LayerRoute route;
    route.common = 10;
    route.entranceToRoute = 0.9;
    route.dropToEntrance = 1.2;
    // Nine route points, 0.5 apart, at distances 0 to 4.0.
    for (int k = 0; k < 9; ++k) route.routeDistance.push_back(0.5 * k);
    PacingModel model(t, {route}, 40);
    // Two loads per route point up to the last one, each a full trip and a wait for the
    // release (a lone miner always finds the countdown full), then the walk in to the end.
    const double anim = 1 + t.speedFactor;
    double expected = 0;
    // Stopping before the last point leaves 8 points with two loads each, so 16 trips and 16
    // waits.
    for (int k = 0; k + 1 < 9; ++k) expected += 2 * (model.TripSeconds(route, k) + t.releaseInterval / anim);
    // The closing walk covers 1.2 + 0.9 + 4.0 = 6.1 units at the miner's speed, with no way back,
    // followed by one axe swing time.
    expected +=
        (route.dropToEntrance + route.entranceToRoute + route.routeDistance.back()) / t.speed + t.axeDownTime / anim;
    EXPECT_NEAR(model.SecondsToFinish(0, 1, t.speed, t.speedFactor), expected, 0.03 * expected);
    // More miners share the loads.
    EXPECT_LT(model.SecondsToFinish(0, 5, t.speed, t.speedFactor), expected / 2.5);
}

}  // namespace

namespace {

// Unnamed namespaces in one source file are the same namespace, so this needs a name other than
// ReadJson's. A file that cannot be opened gives empty text, and parsing that throws.
nlohmann::json ReadJsonFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

}  // namespace

TEST(WorldgenTest, EveryShippedWorldHasItsOwnLookAndTheGameCountsThemAll) {
    Generation g = WorldGenerator(kContent.string()).Generate();
    ASSERT_TRUE(g.ok()) << ::testing::PrintToString(g.errors);
    ASSERT_GE(g.worlds.size(), 5u);
    std::set<std::string> looks, names;
    std::set<double> crystals;
    for (std::size_t i = 0; i < g.worlds.size(); ++i) {
        const WorldDescription& d = g.worlds[i].description;
        EXPECT_EQ(d.index, static_cast<int>(i)) << "worlds are numbered from 0 without a gap";
        // The commas keep neighbouring components apart, so that 1,23 and 12,3 do not become the
        // same text.
        const auto hex = [](const Rgb& c) {
            return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
        };
        // Sky, stone and crystals each told apart from every other world's.
        looks.insert("sky " + hex(d.skyTop));
        // The word in front makes each colour unique to its role: one world's stone may equal
        // another's sky, but two equal stones leave the set short. Five worlds must give 20
        // entries.
        looks.insert("stone " + hex(d.palette.layerTop));
        looks.insert("deep " + hex(d.palette.layerBottom));
        looks.insert("gem " + hex(d.palette.gem));
        names.insert(d.worldName);
        crystals.insert(d.crystals);
    }
    EXPECT_EQ(looks.size(), 4 * g.worlds.size());
    EXPECT_EQ(names.size(), g.worlds.size());
    // One repeated crystal value is tolerated: five worlds need at least four different ones.
    EXPECT_GE(crystals.size(), g.worlds.size() - 1);

    // The economy moves on through every world the game ships and only those.
    int maxWorlds = -1;
    const nlohmann::json scene = ReadJsonFile(kContent / "scenes/GamePlay.json");
    // Objects without components are passed over through the empty default. A GameManager that
    // leaves out maxWorlds counts as 2, and if none is found the -1 remains, which no number of
    // worlds can equal.
    for (const auto& object : scene["objects"])
        for (const auto& c : object.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "GameManager") maxWorlds = c["fields"].value("maxWorlds", 2);
    EXPECT_EQ(maxWorlds, static_cast<int>(g.worlds.size()));
}

TEST(WorldgenTest, TheEstimatePlaysTheTuningTheGameShips) {
    std::vector<std::string> notes;
    PacingTuning shipped = ContentInfo::ShippedTuning(kContent.string(), notes);
    EXPECT_TRUE(notes.empty()) << ::testing::PrintToString(notes);
    nlohmann::json remote = ReadJsonFile(kContent / "remote-config.json");
    // The second argument stands in when the key is absent from the remote file, so for an absent
    // key the shipped tuning has to arrive at that same number by itself.
    EXPECT_EQ(shipped.hiringSeconds, remote.value("upgrade_time_seconds_hiring", 120.0));
    EXPECT_EQ(shipped.profitSeconds, remote.value("upgrade_time_seconds_profit", 30.0));
    EXPECT_EQ(shipped.levelUpPercent, remote.value("level_up_bonus_multiplier", 25.0));

    // A folder without the shipped files estimates with the code's own defaults, and says so.
    notes.clear();
    PacingTuning plain =
        ContentInfo::ShippedTuning((fs::temp_directory_path() / "strata-no-such-content").string(), notes);
    // Nothing is created at that path, so the values must equal those of a default-built
    // PacingTuning, and the missing folder must give a single note, not one per file looked for.
    EXPECT_EQ(plain.hiringSeconds, PacingTuning{}.hiringSeconds);
    EXPECT_EQ(plain.earningStep, PacingTuning{}.earningStep);
    EXPECT_EQ(notes.size(), 1u);
}
