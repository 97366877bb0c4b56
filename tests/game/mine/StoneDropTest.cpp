// Stones down the chutes, the box every tenth drop, and the helicopter that takes it away.
#include "MineFixture.h"

#include "game/mine/HeliCopter.h"
#include "game/mine/LevelData.h"

using namespace strata;
using namespace strata::test;

namespace {

// The tests drive the world by hand: each call of ShowStone counts as one drop, and game time
// moves on only while Seconds or RunUntil runs. The times checked below are therefore game time,
// not wall clock.
class StoneDropTest : public MineTest {
protected:
    // No miners: the drops come from the test alone.
    void SetUp() override { Launch(0); }

    // No time passes between the drops, so Drops(10) brings the box counter to the next multiple
    // of ten, and so the box, within a single moment.
    void Drops(int n, int layer = 0) {
        for (int i = 0; i < n; ++i) World().ShowStone(layer);
    }
    // Stones are taken in pool order: after a fresh launch, index i holds the stone of drop i + 1,
    // until the eleventh drop wraps round to index 0.
    GameObject* PoolStone(int i) { return World().droppingStones()[static_cast<std::size_t>(i)]; }
    GameObject& Box() { return *World().box; }
    Transform& Carrier() { return World().boxBase->transform; }
    double Now() { return engine.time(); }
    // Runs until the box cycle is over; the game time it took, or a negative number.
    double UntilCycleEnds(double from, double maxSeconds = 15) {
        // A timeout gives -1, so the callers' ASSERT_GT(..., 0) fails on a cycle that hangs. The
        // limit applies to this wait alone, while the result counts from the caller's start time.
        if (!RunUntil([&] { return !World().isBoxCycleRunning(); }, maxSeconds)) return -1;
        return Now() - from;
    }
};

TEST_F(StoneDropTest, EachDropSlidesTheNextPoolStoneDownItsLayersChute) {
    ASSERT_EQ(World().droppingStoneCount(), 10);
    Drops(1, 1);
    GameObject* stone = PoolStone(0);
    EXPECT_TRUE(stone->activeSelf());
    EXPECT_EQ(stone->transform.position(), World().droppingStonePath[1].startPoint);
    Seconds(0.5);
    EXPECT_NEAR(stone->transform.position().y, -3.5f, 0.05f) << "linear: half way after half a second";
    // 0.5 + 0.6 = 1.1 s, just past the one second slide, so the stone must rest exactly on the end
    // point.
    Seconds(0.6);
    EXPECT_EQ(stone->transform.position(), World().droppingStonePath[1].endPoint);
}

TEST_F(StoneDropTest, TwoDropsInOneLayerUseTwoStonesAndTheEleventhReusesTheFirst) {
    Drops(1, 2);
    Seconds(0.4);
    Drops(1, 2);
    EXPECT_TRUE(PoolStone(0)->activeSelf());
    EXPECT_TRUE(PoolStone(1)->activeSelf());
    EXPECT_LT(PoolStone(0)->transform.position().y, PoolStone(1)->transform.position().y)
        << "the first is further down";
    // These eight bring the count to 1 + 1 + 8 = 10, which uses up stones 0 to 9.
    Drops(8, 0);
    // Stone 0 is now 0.4 + 0.2 = 0.6 s into its one second slide, so it is reused while still
    // moving.
    Seconds(0.2);
    Drops(1, 1);  // the eleventh: stone 0 again, started over on its new chute
    EXPECT_EQ(PoolStone(0)->transform.position(), World().droppingStonePath[1].startPoint);
    Seconds(1.1);
    // If the first slide were still running, it would pull stone 0 towards the end of chute 2.
    // Stone 1 was not reused and must finish there.
    EXPECT_EQ(PoolStone(0)->transform.position(), World().droppingStonePath[1].endPoint);
    EXPECT_EQ(PoolStone(1)->transform.position(), World().droppingStonePath[2].endPoint);
}

TEST_F(StoneDropTest, WithoutChutesNoStoneShowsButTheBoxStillComes) {
    World().droppingStonePath.clear();
    Drops(10);
    for (GameObject* stone : World().droppingStones()) EXPECT_FALSE(stone->activeSelf());
    EXPECT_TRUE(World().isBoxCycleRunning());
}

TEST_F(StoneDropTest, ATenthDropDuringACycleStartsNothing) {
    struct Case {
        double secondsBeforeTwentieth;
        bool twentiethStartsACycle;
    };
    // A cycle lasts a little over 10 s: after 5 s the box is still under way, after 12 s it is
    // gone and the 20th drop can start the next one.
    for (Case c : {Case{5, false}, Case{12, true}}) {
        SCOPED_TRACE(c.secondsBeforeTwentieth);
        Restart(0);
        Drops(9);
        EXPECT_FALSE(World().isBoxCycleRunning());
        Drops(1);
        EXPECT_TRUE(World().isBoxCycleRunning()) << "the 10th drop";
        Seconds(c.secondsBeforeTwentieth);
        Drops(10);
        // The counter goes on during a cycle; only the start of a new box is skipped.
        EXPECT_EQ(World().boxCounter(), 20);
        if (c.twentiethStartsACycle) {
            EXPECT_TRUE(World().isBoxCycleRunning());
            continue;
        }
        // The cycle has to be over before the next drops, or a running one would hide whether
        // drops 21 to 29 start anything.
        ASSERT_GT(UntilCycleEnds(Now()), 0);
        Drops(9);
        EXPECT_FALSE(World().isBoxCycleRunning()) << "the 20th came during the cycle and waits for the 30th";
        Drops(1);
        EXPECT_TRUE(World().isBoxCycleRunning()) << "the 30th drop";
    }
}

TEST_F(StoneDropTest, TheBoxRidesItsTrackAndTheHelicopterCarriesItAway) {
    Seconds(0.1);
    // Puts the carrier where an earlier cycle leaves it, so the test covers the ride back to the
    // start as well as the ride out.
    Tweens::Move(&Carrier(), World().endPosition->position(), 0.01f)
        ->SetEase(Ease::Linear);  // left at the end by a cycle
    Seconds(0.1);
    const double start = Now();
    Drops(10);
    Seconds(0.5);
    EXPECT_FALSE(Box().activeSelf()) << "shown only once the carrier is back at the start";
    ASSERT_TRUE(RunUntil([&] { return Box().activeSelf(); }, 1));
    // The timeline from the tenth drop: 1 s back to the start, 1 s along the track, 3 s of flight
    // and 1 s for the picker, so the box is gripped at 6 s.
    EXPECT_NEAR(Now() - start, 1.0, 0.05);
    EXPECT_NEAR(Carrier().position().x, World().startPosition->position().x, 0.2f);
    EXPECT_EQ(World().helicopter, nullptr);

    ASSERT_TRUE(RunUntil([&] { return World().helicopter != nullptr; }, 2));
    EXPECT_NEAR(Now() - start, 2.0, 0.1) << "the helicopter comes when the box reaches the track's end";
    EXPECT_EQ(Carrier().position(), World().endPosition->position());
    HeliCopter& heli = *World().helicopter;
    EXPECT_EQ(heli.transform->localScale, Vector3(0.3f));
    EXPECT_EQ(heli.transform->parent(), World().transform);

    ASSERT_TRUE(RunUntil([&] { return Box().transform.parent() == heli.picker; }, 6));
    EXPECT_NEAR(Now() - start, 6.0, 0.15) << "3 s flying in, 1 s letting the picker down";
    EXPECT_NEAR(heli.picker->localPosition.y, HeliCopter::kPickerDown, 1e-4f);
    EXPECT_NEAR(heli.rod->localScale.y, 1.0f, 1e-4f);
    EXPECT_LT(math::Distance(heli.transform->position(), World().pickingPoint->position()), 1e-4f);
    Seconds(0.3);
    for (Transform* hand : heli.hands) EXPECT_NEAR(hand->localEulerAngles().z, 270.0f, 0.5f) << "hands closed";

    // Read while the box hangs from the picker, as the place on the carrier to which it must
    // return.
    const Vector3 boxOnCarrier = World().boxPosition->position();
    ASSERT_GT(UntilCycleEnds(start), 0);
    EXPECT_NEAR(Now() - start, 10.25, 0.25);
    EXPECT_FALSE(heli.gameObject->activeSelf());
    EXPECT_LT(math::Distance(heli.transform->position(), World().spawnPoint->position()), 1e-4f)
        << "it waits at its spawn point";
    EXPECT_FALSE(Box().activeSelf());
    EXPECT_EQ(Box().transform.parent(), &Carrier());
    EXPECT_LT(math::Distance(Box().transform.position(), boxOnCarrier), 1e-4f);
    // The box has hung under a helicopter scaled to 0.3; its world scale must come back unchanged
    // after both changes of parent.
    EXPECT_LT(math::Distance(Box().transform.lossyScale(), Vector3(0.6f)), 1e-4f);
}

TEST_F(StoneDropTest, TheNextCycleReusesTheHelicopter) {
    Drops(10);
    ASSERT_GT(UntilCycleEnds(Now()), 0);
    HeliCopter* first = World().helicopter;
    Drops(10);
    // Waiting for the first helicopter's own picker proves the reuse: a box gripped by another one
    // would run into the time limit.
    ASSERT_TRUE(RunUntil([&] { return Box().transform.parent() == first->picker; }, 8));
    EXPECT_TRUE(first->gameObject->activeSelf());
    EXPECT_EQ(engine.FindObjectsOfType<HeliCopter>(true).size(), 1u);
    ASSERT_GT(UntilCycleEnds(Now()), 0);
}

TEST_F(StoneDropTest, AHelicopterThatCannotBeMadeEndsTheCycle) {
    // Set before the first box, because a helicopter that has been made once is kept for later
    // cycles.
    World().levelData->heliCopter = "NoSuchPrefab";
    Drops(10);
    // The limit of 5 s is shorter than a full cycle, so the cycle has to end early and not sit out
    // the flight.
    ASSERT_GT(UntilCycleEnds(Now(), 5), 0);
    EXPECT_FALSE(Box().activeSelf());
    EXPECT_EQ(Box().transform.parent(), &Carrier());
    Drops(10);
    EXPECT_TRUE(World().isBoxCycleRunning()) << "the next box still comes";
}

TEST_F(StoneDropTest, MinersDropAStoneAtEveryReleaseAfterTheirFirstTrip) {
    // Replaces the scene from SetUp, which has no miners, with one that has a single miner.
    Restart(1);
    ASSERT_TRUE(RunUntilState(0, WorkerState::None));
    EXPECT_EQ(World().boxCounter(), 0) << "the release during the first walk from the house drops nothing";
    ASSERT_TRUE(RunUntilState(0, WorkerState::ComeToWork, 5));
    EXPECT_EQ(World().boxCounter(), 1);
    EXPECT_TRUE(PoolStone(0)->activeSelf());
}

}  // namespace
