// Whole runs of the mine: every full load pays exactly one trip, and a busy mine keeps going.
#include "MineFixture.h"

using namespace strata;
using namespace strata::test;

namespace {

class MineRunTest : public MineTest {
protected:
    // Steps for `seconds`, checking in every step that money rose by one trip per completed
    // load and by nothing else. Returns the number of loads.
    int RunCountingLoads(double seconds) {
        std::vector<WorkerState> before;
        int loads = 0;
        const int steps = static_cast<int>(seconds / kStep);
        for (int s = 0; s < steps; ++s) {
            before.resize(Workers().workerList.size(), WorkerState::None);
            for (std::size_t i = 0; i < before.size(); ++i) before[i] = Workers().workerList[i]->workerState;
            const double money = Economy().totalMoney.ToDouble();
            Steps(1);
            int finished = 0;
            for (std::size_t i = 0; i < before.size(); ++i)
                finished +=
                    before[i] == WorkerState::Working && Workers().workerList[i]->workerState == WorkerState::BackToTop;
            const double trip = Economy().updatedRewardAmount.ToDouble();
            EXPECT_NEAR(Economy().totalMoney.ToDouble() - money, finished * trip, 1e-9 * money + 1e-9) << "step " << s;
            if (HasFailure()) return loads;
            loads += finished;
        }
        return loads;
    }
};

TEST_F(MineRunTest, MoneyRisesByExactlyOneTripPerFullLoad) {
    Launch(5);
    const int loads = RunCountingLoads(180);
    EXPECT_GT(loads, 5 * 10);
    EXPECT_DOUBLE_EQ(Economy().totalMoney.ToDouble(), loads * 500.0);
}

TEST_F(MineRunTest, FortyMinersKeepEveryLayerGoing) {
    Launch(40);
    const int loads = RunCountingLoads(600);
    EXPECT_EQ(MinerCount(), 40);
    // 40 miners wrap around the three layers; every one of them has paid several trips.
    EXPECT_GT(loads, 40 * 20);
    for (int layer = 0; layer < 3; ++layer) {
        SCOPED_TRACE("layer " + std::to_string(layer));
        EXPECT_GT(Workers().lastWorkingIndex[static_cast<std::size_t>(layer)], 0);
        EXPECT_LE(Workers().lastWorkingIndex[static_cast<std::size_t>(layer)],
                  static_cast<int>(Path(layer).pathPoints.size()));
    }
}

}  // namespace
