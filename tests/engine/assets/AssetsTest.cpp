#include "engine/assets/Assets.h"

#include "tests/engine/core/EngineFixture.h"

#include <map>
#include <set>

namespace strata::test {
namespace {

// Content some of whose files are still downloading, as the browser's is.
class ArrivingContent final : public ContentSource {
public:
    MemoryContentSource files;
    std::set<std::string> onTheWay;
    mutable int asked = 0;
    std::optional<std::string> ReadText(const std::string& path) const override { return files.ReadText(path); }
    bool Arrived(const std::string& path) const override {
        ++asked;
        return !onTheWay.count(path);
    }
};

class AssetsTest : public ::testing::Test {
protected:
    AssetsTest() : engine(EngineOptions{&content}) {
        engine.MakeCurrent();
        Debug::AddSink(log);
        content.files.files["worlds/World_1.json"] = R"({"name": "World_1", "children": [{"name": "Rock"}]})";
    }
    ~AssetsTest() override { Debug::RemoveSink(log); }

    ArrivingContent content;
    std::shared_ptr<RingSink> log = std::make_shared<RingSink>();
    Engine engine;
};

TEST_F(AssetsTest, AnAssetStillOnItsWayWaitsForItThenLoads) {
    content.onTheWay.insert("worlds/World_1.json");
    std::vector<AssetResult> results;
    Addressables::InstantiateAsync("World_1", nullptr, [&](const AssetResult& r) { results.push_back(r); });
    for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 30.0);
    EXPECT_TRUE(results.empty());
    EXPECT_GT(content.asked, 0);
    EXPECT_EQ(engine.System<AssetSystem>().PendingCount(), 1u);

    content.onTheWay.clear();
    engine.Frame(1.0 / 30.0);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].ok()) << results[0].error;
    EXPECT_EQ(results[0].instance->name, "World_1");
    EXPECT_EQ(engine.System<AssetSystem>().PendingCount(), 0u);
}

TEST_F(AssetsTest, AnAssetThatCannotComeIsAnErrorAndTheGameGoesOn) {
    std::vector<AssetResult> results;
    Addressables::InstantiateAsync("World_7", nullptr, [&](const AssetResult& r) { results.push_back(r); });
    engine.Frame(1.0 / 30.0);
    engine.Frame(1.0 / 30.0);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].ok());
    EXPECT_NE(results[0].error.find("worlds/World_7.json"), std::string::npos);
}

// A component that records its waking and points at another object, so that a tree's fields,
// references and lifecycle order can be compared between two ways of building it.
std::vector<std::string> g_woken;

class PlacedProbe : public Component {
public:
    int weight = 0;
    GameObject* other = nullptr;
    void Awake() override { g_woken.push_back(gameObject->name + ":awake"); }
    void OnEnable() override { g_woken.push_back(gameObject->name + ":enable"); }
    void Start() override { g_woken.push_back(gameObject->name + ":start"); }
    void Update() override { g_woken.push_back(gameObject->name + ":update"); }
};

struct ProbeRegistration {
    ProbeRegistration() {
        Registrar<PlacedProbe>("PlacedProbe").Field("weight", &PlacedProbe::weight).Field("other", &PlacedProbe::other);
    }
} g_probeRegistration;

// Every object of the engine's active scene: id, name, parent, active flag, pose, and each
// component's type and fields.
std::string Describe(Engine& engine) {
    std::string out;
    std::vector<const GameObject*> stack;
    for (GameObject* root : engine.activeScene()->GetRootGameObjects()) stack.push_back(root);
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        const Transform* parent = go->transform.parent();
        out += std::to_string(go->instanceId()) + " " + go->name + " in " +
               (parent ? std::to_string(parent->gameObject()->instanceId()) : std::string("scene")) +
               (go->activeSelf() ? " on" : " off") + " at " + std::to_string(go->transform.localPosition.x) + "\n";
        for (const auto& c : go->GetComponents<Component>()) {
            if (const auto* probe = dynamic_cast<const PlacedProbe*>(c))
                out += "  probe " + std::to_string(probe->weight) + " -> " +
                       (probe->other ? std::to_string(probe->other->instanceId()) : std::string("none")) + "\n";
            else out += "  component\n";
        }
        for (int i = go->transform.childCount(); i-- > 0;) stack.push_back(go->transform.GetChild(i)->gameObject());
    }
    return out;
}

struct Placed {
    std::string tree;
    std::vector<std::string> woken;
    std::string error;
    std::vector<std::string> log;
    long long frames = 0;  // engine frames from the request to the result
    double time = 0.0;     // game time then
};

// Places `world` (with `prefabs`) on a fresh engine whose world slice is `slice`, the way a page
// does: a Frame call each time, held ones included, one more frame after it arrived.
Placed Place(const std::string& world, const std::map<std::string, std::string>& prefabs, int slice) {
    MemoryContentSource files;
    files.files["worlds/World_1.json"] = world;
    for (const auto& [name, text] : prefabs) files.files["prefabs/" + name + ".json"] = text;
    EngineOptions options{&files};
    options.placementSlice = slice;
    Engine engine(options);
    engine.MakeCurrent();
    auto log = std::make_shared<RingSink>();
    Debug::AddSink(log);
    g_woken.clear();
    Placed placed;
    bool done = false;
    Addressables::InstantiateAsync("World_1", nullptr, [&](const AssetResult& r) {
        done = true;
        placed.error = r.error;
        placed.frames = engine.frameCount();
        placed.time = engine.time();
    });
    int calls = 0;
    while (!done && calls < 10000) {
        engine.Frame(1.0 / 30.0);
        ++calls;
    }
    engine.Frame(1.0 / 30.0);
    placed.tree = Describe(engine);
    placed.woken = g_woken;
    for (const auto& line : log->Since(0)) placed.log.push_back(line.text);
    Debug::RemoveSink(log);
    return placed;
}

// A tree built a slice at a time is the one built in one go, whatever the slice: the same
// objects with the same ids, the same fields and references, the same problems in the log, the
// same order of waking, and it arrives on the same engine frame at the same game time.
TEST(SlicedPlacementTest, GivesTheTreeOfOneGo) {
    const std::map<std::string, std::string> prefabs = {
        {"Stone",
         R"({"name": "Stone", "components": [{"type": "PlacedProbe", "fields": {"weight": 3, "other": "Core"}}],
                      "children": [{"name": "Core", "position": [1, 0, 0]}]})"}};
    const struct {
        const char* name;
        const char* world;
    } cases[] = {
        {"nested objects, references across the tree, a prefab with overrides and children",
         R"({"name": "World_1", "children": [
              {"name": "A", "components": [{"type": "PlacedProbe", "fields": {"weight": 1, "other": "B/B2"}}],
               "children": [{"name": "A1", "position": [2, 0, 0]}, {"name": "A2", "active": false,
                             "components": [{"type": "PlacedProbe", "fields": {"other": "."}}]}]},
              {"name": "B", "children": [{"name": "B1"}, {"name": "B2", "children": [{"name": "B21"}, {"name": "B22"}]}]},
              {"prefab": "Stone", "name": "S0", "position": [5, 0, 0], "overrides": {"PlacedProbe": {"weight": 9}},
               "children": [{"name": "Extra", "components": [{"type": "PlacedProbe", "fields": {"other": "S0/Core"}}]}]},
              {"prefab": "Stone", "name": "S1"}]})"},
        {"problems skipped over: a missing prefab, an unknown type, a bad field, children that are no array",
         R"({"name": "World_1", "children": [
              {"prefab": "Missing"}, {"name": "C", "components": [{"type": "NoSuchType"}, {"type": "PlacedProbe", "fields": {"weight": "heavy"}}]},
              {"name": "D", "children": 7}, {"name": "E"}]})"},
        {"a fault that stops the tree",
         R"({"name": "World_1", "children": [{"name": "F"}, {"name": "G", "children": [5]}, {"name": "H"}]})"},
        {"a single object", R"({"name": "World_1"})"},
    };
    for (const auto& c : cases) {
        const Placed once = Place(c.world, prefabs, 0);
        for (int slice : {1, 2, 3, 250}) {
            SCOPED_TRACE(std::string(c.name) + ", slice " + std::to_string(slice));
            const Placed sliced = Place(c.world, prefabs, slice);
            EXPECT_EQ(sliced.tree, once.tree);
            EXPECT_EQ(sliced.woken, once.woken);
            EXPECT_EQ(sliced.error, once.error);
            EXPECT_EQ(sliced.log, once.log);
            EXPECT_EQ(sliced.frames, once.frames);
            EXPECT_EQ(sliced.time, once.time);
        }
    }
}

}  // namespace
}  // namespace strata::test
