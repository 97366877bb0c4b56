// From the very first frame the player sees the game's dark splash, never the empty sky of a
// scene with nothing to draw: until the gameplay scene shows, an opaque element covers the
// whole screen.
#include "SimSession.h"

#include <gtest/gtest.h>

#include <string>

using namespace strata::test;
using Json = nlohmann::json;

namespace {

// Whether an active, opaque image of a screen canvas covers the whole screen.
bool Covered(SimSession& s, std::string& what) {
    const double width = s.Get("Screen.width").get<double>(), height = s.Get("Screen.height").get<double>();
    const Json images = s.Send(R"({"cmd": "find", "type": "Image"})");
    for (const Json& path : images["paths"]) {
        const std::string object = path.get<std::string>();
        if (s.Get(object + ".activeInHierarchy") != true) continue;
        const Json color = s.Get(object + ":Image.color");
        if (!color.is_array() || color.size() != 4 || color[3].get<double>() < 0.999) continue;
        const Json r = s.Send(Json{{"cmd", "rect"}, {"object", object}});
        if (!r.value("ok", false)) continue;
        if (r["x"].get<double>() <= 0 && r["y"].get<double>() <= 0 &&
            r["x"].get<double>() + r["width"].get<double>() >= width &&
            r["y"].get<double>() + r["height"].get<double>() >= height) {
            what = object;
            return true;
        }
    }
    return false;
}

TEST(LaunchCoverTest, EveryFrameBeforePlayIsCoveredByTheSplash) {
    SimSession s;
    for (const char* region : {"US", "DE"}) {
        SCOPED_TRACE(region);
        ASSERT_EQ(s.Launch(Json{{"region", region},
                                {"consent", std::string(region) == "DE" ? "applies" : "does_not_apply"}})["ok"],
                  true);
        for (int frame = 0; frame < 300; ++frame) {
            const Json scene = s.Send(R"({"cmd": "scene"})");
            if (scene["active"] == "GamePlay") break;
            std::string what;
            EXPECT_TRUE(Covered(s, what)) << "frame " << frame << " of " << scene.dump() << " shows the bare sky";
            if (HasFailure()) break;
            s.Run(1.0 / 30);
        }
        s.Quit();
    }
}

}  // namespace
