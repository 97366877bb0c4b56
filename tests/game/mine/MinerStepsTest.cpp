// The path steps the miners and the super miners share: where a step walks to, where the index
// moves, and when a path counts as walked.
#include "game/mine/MinerSteps.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace strata;

namespace {

const std::vector<Vector3> kPath{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};

struct Step {
    const char* name;
    std::vector<Vector3> points;
    int index;
    bool arrives;                   // what the walk answers
    std::optional<float> walkedTo;  // the x of the point walked to, none when no walk
    int indexAfter;
    std::optional<float> turnedTo;  // the x of the point turned to, none when no turn
    bool done;
};

void Check(const Step& c, bool inward) {
    SCOPED_TRACE(c.name);
    int index = c.index;
    std::optional<float> walked, turned;
    auto walk = [&](const Vector3& p) {
        walked = p.x;
        return c.arrives;
    };
    auto turn = [&](Vector3 p) { turned = p.x; };
    const bool done =
        inward ? MinerSteps::Forward(c.points, index, walk, turn) : MinerSteps::Back(c.points, index, walk, turn);
    EXPECT_EQ(walked, c.walkedTo);
    EXPECT_EQ(index, c.indexAfter);
    EXPECT_EQ(turned, c.turnedTo);
    EXPECT_EQ(done, c.done);
}

TEST(MinerSteps, ForwardWalksInwardOnePointAtATime) {
    const Step cases[] = {
        {"on the way to a point", kPath, 1, false, 1.0f, 1, std::nullopt, false},
        {"at a point: on to the next", kPath, 1, true, 1.0f, 2, 2.0f, false},
        {"at the last point", kPath, 2, true, 2.0f, 2, std::nullopt, true},
        {"past the end counts as there", kPath, 5, false, std::nullopt, 5, std::nullopt, true},
        {"below the start walks nowhere", kPath, -1, false, std::nullopt, 0, 0.0f, false},
        {"an empty path is walked", {}, 0, false, std::nullopt, 0, std::nullopt, true},
    };
    for (const Step& c : cases) Check(c, true);
}

TEST(MinerSteps, BackWalksOutwardToPointZero) {
    const Step cases[] = {
        {"on the way to a point", kPath, 2, false, 2.0f, 2, std::nullopt, false},
        {"at a point: on to the one before", kPath, 2, true, 2.0f, 1, 1.0f, false},
        {"at point 0", kPath, 0, true, 0.0f, 0, std::nullopt, true},
        {"past the end starts from the last point", kPath, 7, false, 2.0f, 2, std::nullopt, false},
        {"an empty path is walked", {}, 3, false, std::nullopt, -1, std::nullopt, true},
    };
    for (const Step& c : cases) Check(c, false);
}

}  // namespace
