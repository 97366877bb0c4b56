// When the game saves: every Save of a frame is one commit, and the autosave runs every few
// seconds of play, never while the app is away.
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveScheduler.h"
#include "tests/engine/store/ForwardingStore.h"

#include <gtest/gtest.h>

using namespace strata;

namespace {

// Counts the Saves that reach the store.
class CountingStore final : public test::ForwardingStore {
public:
    void Save() override {
        ++saves;
        inner.Save();
    }
    int saves = 0;
};

class SavePointTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::SetStore(&store); }
    void TearDown() override { Prefs::SetStore(nullptr); }
    CountingStore store;
};

TEST_F(SavePointTest, TheSavesOfAFrameAreOneCommitWhenItEnds) {
    {
        SavePoint frame;
        Prefs::SetInt("TotalDiamonds", 3);
        Prefs::Save();
        Prefs::Store().SetInt("LastWorkingIndex0", 4);
        Prefs::Store().Save();
        {
            SavePoint nested;  // a pause answered inside the frame
            Prefs::Save();
        }
        EXPECT_EQ(store.saves, 0);
        EXPECT_TRUE(SavePoint::SaveRequested());
        EXPECT_TRUE(store.Persisted().empty());
    }
    EXPECT_EQ(store.saves, 1);
    EXPECT_EQ(store.Persisted().size(), 2u);
    { SavePoint quiet; }
    EXPECT_EQ(store.saves, 1);  // nothing asked, nothing written
    Prefs::Save();
    EXPECT_EQ(store.saves, 2);  // outside a frame a Save is at once
}

TEST(SaveSchedulerTest, PassesComeEveryFourSecondsOfPlayAndNeverWhileAway) {
    SaveScheduler autosave;
    int passes = 0;
    for (int frame = 0; frame < 30 * 60; ++frame) passes += autosave.Tick(1.0 / 30.0);
    EXPECT_EQ(passes, 15);
    autosave.SetAway(true);
    for (int frame = 0; frame < 30 * 60; ++frame) EXPECT_FALSE(autosave.Tick(1.0 / 30.0));
    autosave.SetAway(false);
    EXPECT_FALSE(autosave.Tick(3.9));  // back: the leave-save has just made everything durable
    EXPECT_TRUE(autosave.Tick(0.2));
    // Within the five seconds a kill may cost, and no more often than every two.
    EXPECT_LT(autosave.interval(), 5.0);
    EXPECT_GT(autosave.interval(), 2.0);
}

}  // namespace
