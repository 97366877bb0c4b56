/*
 * Checks how GameManager brings in the world named by the saved index and hides the loading
 * overlay afterwards. The asset arrives on a later frame than the request, which is why the tests
 * step frame by frame and can destroy the manager in between. A bad file, a bad index or a missing
 * overlay must still end with isLoadingDone set, so that play can go on.
 */
#include "EconomyFixture.h"

#include "game/economy/DataManager.h"
#include "game/economy/LoadingAnimation.h"

namespace strata::test {
namespace {

class WorldLoadingTest : public EconomyTest {
protected:
    // Builds by hand just the objects that loading needs, before any manager exists, instead of
    // opening the shipped scenes.
    WorldLoadingTest() {
        engine.CreateGameObject("DataManager")->AddComponent<DataManager>();
        GameObject* root = engine.CreateGameObject("LoadingAnimation");
        overlay = engine.CreateGameObject("pnLoading", &root->transform);
        root->AddComponent<LoadingAnimation>()->pnLoading = overlay;
    }
    // Owned by the engine as a child of the LoadingAnimation object, so it goes when that object
    // is destroyed.
    GameObject* overlay = nullptr;
};

TEST_F(WorldLoadingTest, TheWorldOfTheSavedIndexIsPlacedThenTheOverlayHides) {
    AddEmptyWorld(1);
    store.SetInt("IsFirstTimeStart", 1);
    store.SetInt("CurrentWorldIndex", 1);
    GameManager* gm = NewManager();
    Frames(1);
    EXPECT_FALSE(gm->isLoadingDone) << "the asset arrives on a later frame";
    EXPECT_TRUE(overlay->activeSelf());
    Frames(1);
    EXPECT_TRUE(gm->isLoadingDone);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_NE(engine.ResolvePath("World_1"), nullptr);
}

TEST_F(WorldLoadingTest, AWorldThatCannotBeLoadedLeavesAnEmptyMine) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
    };
    // No file at all, JSON that breaks off, and valid JSON of the wrong shape: three different
    // ways to fail that must all end the same way.
    for (const Case& c : {Case{"missing", std::nullopt}, Case{"not JSON", std::string("{\"name\": \"World_0\", ")},
                          Case{"not a tree", std::string("[1, 2, 3]")}}) {
        SCOPED_TRACE(c.name);
        content.files.erase("worlds/World_0.json");
        if (c.file) content.files["worlds/World_0.json"] = *c.file;
        // The previous round hid the overlay, so it is shown again to make the check below mean
        // something.
        overlay->SetActive(true);
        log->Clear();
        GameManager* gm = NewManager();
        Frames(2);
        EXPECT_TRUE(gm->isLoadingDone);
        EXPECT_FALSE(overlay->activeSelf());
        auto lines = log->Since(0);
        auto line = std::find_if(lines.begin(), lines.end(), [](const LogLine& l) {
            return l.level == LogLevel::Error && l.text.rfind("World_0 could not be loaded (", 0) == 0;
        });
        ASSERT_NE(line, lines.end());
        EXPECT_NE(line->text.find("worlds/World_0.json"), std::string::npos) << line->text;
        EXPECT_NE(line->text.find("empty mine"), std::string::npos) << line->text;
        // Play goes on: trips still pay.
        double before = gm->totalMoney.Purge();
        gm->UpdateMoney();
        // One trip pays 500, even with no world in place.
        EXPECT_EQ(gm->totalMoney.Purge(), before + 500.0);
        gm->gameObject->SetActive(false);
        engine.DestroyImmediate(gm->gameObject);
    }
}

TEST_F(WorldLoadingTest, AnIndexThatNamesNoWorldIsWarnedAndTheFirstWorldLoads) {
    AddEmptyWorld(0);
    // With worlds 0 and 1 known, 2 is the first index past the end, 999 is far past it and -1 lies
    // below the range.
    for (int index : {2, 999, -1}) {
        SCOPED_TRACE(index);
        log->Clear();
        store.SetInt("IsFirstTimeStart", 1);
        store.SetInt("CurrentWorldIndex", index);
        GameManager* gm = NewManager();
        Frames(2);
        EXPECT_TRUE(gm->isLoadingDone);
        EXPECT_FALSE(overlay->activeSelf());
        EXPECT_TRUE(LoggedStartingWith(
            "World index " + std::to_string(index) + " is not a world (0 to 1); world 0 is loaded instead",
            LogLevel::Warning));
        EXPECT_EQ(gm->currentWorldIndex, 0);
        EXPECT_NE(engine.ResolvePath("World_0"), nullptr);
        // The bad index must be caught before loading, not by a failed attempt to open its file.
        EXPECT_FALSE(LoggedStartingWith("World_" + std::to_string(index), LogLevel::Error));
        gm->gameObject->SetActive(false);
        engine.DestroyImmediate(gm->gameObject);
        // A world left from this round would satisfy the next round's lookup even if nothing had
        // been loaded.
        if (GameObject* world = engine.ResolvePath("World_0")) engine.DestroyImmediate(world);
    }
}

TEST_F(WorldLoadingTest, AWorldArrivingAfterItsSceneClosedIsNotLeftBehind) {
    AddEmptyWorld(0);
    GameManager* gm = NewManager();
    // The load has started but the asset has not arrived yet; that takes a second frame.
    Frames(1);
    engine.DestroyImmediate(gm->gameObject);
    Frames(2);
    EXPECT_EQ(engine.ResolvePath("World_0"), nullptr);
}

TEST_F(WorldLoadingTest, AMissingOverlayIsSkipped) {
    engine.DestroyImmediate(LoadingAnimation::Instance->gameObject);
    // Destroying the object must also clear the static pointer, which the manager would otherwise
    // follow.
    ASSERT_EQ(LoadingAnimation::Instance, nullptr);
    AddEmptyWorld(0);
    GameManager* gm = NewManager();
    Frames(2);
    EXPECT_TRUE(gm->isLoadingDone);
}

}  // namespace
}  // namespace strata::test
