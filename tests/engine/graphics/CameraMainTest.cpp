// Camera::main(): the first active, enabled camera tagged "MainCamera" in root order, else the
// first active, enabled one; with one candidate the answer comes without a search of the scene.
#include "engine/graphics/Graphics.h"
#include "tests/engine/core/EngineFixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace strata::test {
namespace {

struct CameraSetup {
    std::string name;
    bool tagged = false;
    bool objectActive = true;
    bool enabled = true;
    bool destroyed = false;
};

struct MainCameraCase {
    const char* what;
    std::vector<CameraSetup> cameras;
    const char* expected;  // the object's name, or nullptr for none
};
// Named in the test output, not dumped as raw bytes.
void PrintTo(const MainCameraCase& c, std::ostream* os) { *os << c.what; }

class CameraMainTest : public EngineTest, public ::testing::WithParamInterface<MainCameraCase> {};

TEST_P(CameraMainTest, PicksTheFirstTaggedThenTheFirstActiveCamera) {
    for (const CameraSetup& s : GetParam().cameras) {
        GameObject* go = engine.CreateGameObject(s.name);
        if (s.tagged) go->tag = "MainCamera";
        Camera* camera = go->AddComponent<Camera>();
        camera->SetEnabled(s.enabled);
        go->SetActive(s.objectActive);
        if (s.destroyed) engine.Destroy(go);
    }
    Frames(1);
    const Camera* found = Camera::main();
    if (!GetParam().expected) {
        EXPECT_EQ(found, nullptr);
    } else {
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->gameObject->name, GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraMainTest,
    ::testing::Values(MainCameraCase{"none", {}, nullptr}, MainCameraCase{"one_untagged", {{"a"}}, "a"},
                      MainCameraCase{"tagged_after_untagged", {{"a"}, {"b", true}}, "b"},
                      MainCameraCase{"two_untagged", {{"a"}, {"b"}}, "a"},
                      MainCameraCase{"tagged_but_disabled", {{"a"}, {"b", true, true, false}}, "a"},
                      MainCameraCase{"tagged_on_inactive_object", {{"a", true, false}, {"b"}}, "b"},
                      MainCameraCase{"only_one_destroyed", {{"a", true, true, true, true}}, nullptr},
                      MainCameraCase{"destroyed_tagged_and_live_untagged", {{"a", true, true, true, true}, {"b"}}, "b"},
                      MainCameraCase{"all_inactive", {{"a", true, false}, {"b", false, true, false}}, nullptr}),
    [](const ::testing::TestParamInfo<MainCameraCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace strata::test
