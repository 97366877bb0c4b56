// When the window hands freed heap back: once per change of scene, after it settled, and never
// frame after frame (a trim walks the whole heap).
#include "apps/strata/HeapTrim.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace strata;

namespace {

struct Step {
    const char* what;
    int sceneIndex;  // -1: no scene (between runs)
    int frames;
    int trimsAfter;
};

}  // namespace

TEST(HeapTrimTest, TrimsOnceEachSceneHasSettledAndNotWhileNothingChanges) {
    Scene launch("Launch"), play("GamePlay"), reset("ResetScene");
    const std::vector<const Scene*> scenes{&launch, &play, &reset};
    const int settle = HeapTrim::kSettleFrames;
    const std::vector<Step> steps{
        {"nothing runs yet", -1, 200, 0},
        {"the launch scene's first frames", 0, settle, 0},
        {"settled", 0, 1, 1},
        {"a long stay in one scene", 0, 500, 1},
        {"the game scene replaces it", 1, settle + 1, 2},
        {"a scene left before it settled", 2, settle / 2, 2},
        {"the game scene again, settled", 1, settle + 1, 3},
        {"a quit", -1, settle + 1, 4},
        {"and nothing after it", -1, 300, 4},
    };
    HeapTrim trim;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const Scene* scene = step.sceneIndex < 0 ? nullptr : scenes[static_cast<std::size_t>(step.sceneIndex)];
        for (int i = 0; i < step.frames; ++i) trim.AfterFrame(scene);
        EXPECT_EQ(trim.trims(), step.trimsAfter);
    }
}
