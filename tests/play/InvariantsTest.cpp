// The checks themselves: each invariant, shown a game with its fault planted by hand, must say
// so, and a clean game must pass. Without this a check that never fires would look like a game
// that never breaks.
#include "GameView.h"
#include "Invariants.h"
#include "KnownFaults.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardButton.h"
#include "game/boosters/BoosterManager.h"
#include "game/economy/GameManager.h"
#include "game/mine/MiningManager.h"
#include "game/ui/GamePlayGui.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace strata::play {
namespace {

using Json = PlayDevice::Json;

// Fields count from the right: "00:39:54" is 39 * 60 + 54 = 2394, while "1h 05m" is 3600 + 300 =
// 3900. Words in front of a time are allowed, and a finished "00m 00s" is 0, not nullopt. A number
// beside a unit is not enough, as "add 15 min" shows.
TEST(ReadTimeLeftTest, ReadsTheGamesCountdownsAndNothingElse) {
    const struct {
        const char* text;
        std::optional<int> seconds;
    } cases[] = {
        {"05m 12s", 312},        {"00m 00s", 0},
        {"00:39:54", 2394},      {"04:58s", 298},
        {"1h 05m", 3900},        {"29s", 29},
        {"Ends in 01m 30s", 90}, {"x2", std::nullopt},
        {"Lvl 5", std::nullopt}, {"add 15 min", std::nullopt},
        {"1.5K", std::nullopt},  {"", std::nullopt},
        {"MAX", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadTimeLeft(c.text), c.seconds) << '"' << c.text << '"';
}

// A game in play with the checks watching, and what they said after a fault was planted.
class PlantedFault {
public:
    // `known`: whether faults of the known-fault table count too (a planted fault may look like one).
    explicit PlantedFault(bool known = true) : checks(device), _known(known) {
        // A gtest ASSERT cannot be used in a constructor, so a failed launch is only recorded here
        // and the plant test asserts InPlay() itself before going on.
        EXPECT_TRUE(device.LaunchIntoPlay());
        Settle();
    }
    // A few quiet seconds: the screen settles and the checks know it.
    void Settle() {
        // The checks compare one second with the next, so they run after each second instead of
        // once at the end. Anything they report while settling already lands in `said`.
        for (int i = 0; i < 3; ++i) {
            device.Run(1);
            Look();
        }
    }
    // `said` only grows and keeps names without details, so a fault repeated every second counts
    // once.
    void Look() {
        for (const Violation& v : checks.Check())
            if (_known || !FindKnownFault(v)) said.insert(v.invariant);
    }
    // Looks once before time moves, then after each second: Watch(6) makes seven checks.
    void Watch(int seconds) {
        Look();
        for (int i = 0; i < seconds; ++i) {
            device.Run(1);
            Look();
        }
    }

    // The device must stay declared above the checks: they hold a reference to it, and members are
    // built in this order and destroyed in reverse.
    PlayDevice device{1};
    Invariants checks;
    std::set<std::string> said;

private:
    bool _known;
};

// One row of the table: the fault in words for the trace, the invariant that must report it, and
// the code that plants it in a settled game.
struct Plant {
    const char* fault;
    const char* invariant;
    std::function<void(PlantedFault&)> plant;
};

const Plant kPlants[] = {
    {"the money counter hidden with no panel open", invariant::kHudShown,
     [](PlantedFault&) { GameView::Screen()->totalMoney->gameObject->SetActive(false); }},
    {"an upgrade button that takes presses the money does not pay for", invariant::kUpgradesAnswer,
     [](PlantedFault&) {
         // The fault is the mismatch between the two, so the money is emptied and the button is
         // then forced to take presses.
         GameView::Economy()->totalMoney = Money(0.0);
         GameView::Screen()->employeeEarningButton->interactable = true;
     }},
    {"a completed world whose panel was taken away", invariant::kNextWorld,
     [](PlantedFault& f) {
         // Completes every layer, ids 0 to size - 1, then runs half a second before closing the
         // panel, so that the world stays complete with no panel open.
         const int layers = static_cast<int>(GameView::Mine()->isLevelComplete.size());
         for (int id = 0; id < layers; ++id) f.device.Call("MiningManager.LevelCompleted", Json::array({id}));
         f.device.Run(0.5);
         GameView::Screen()->nextWorldPanel->ClosePanel();
     }},
    {"an offer panel whose video button is gone", invariant::kOfferTakeable,
     [](PlantedFault& f) {
         // The panel itself stays open; only its reward buttons are switched off, which leaves an
         // offer nobody can take.
         f.device.Call("GamePlayGui.ShowSpeedBoosterPanel");
         f.device.Run(0.5);
         for (RewardButton* b :
              GameView::Screen()->speedBoosterPanel->gameObject->GetComponentsInChildren<RewardButton>(false))
             b->gameObject->SetActive(false);
     }},
    {"a golden reward watched that paid nothing", invariant::kOfferPays,
     [](PlantedFault& f) { f.checks.ExpectPaid(RewardType::GoldenBonus, Wealth::Now(), "a planted golden button"); }},
    {"a shop booster running with its timer hidden", invariant::kBoosterTimer,
     [](PlantedFault& f) {
         // The diamonds come before the click so the purchase can be paid for. The booster is
         // started through the game's own calls, and only its timer text is then hidden.
         GameView::Economy()->totalDiamonds = 1000;
         f.device.Call("BoosterManager.OnBoosterButtonClick", Json::array({0}));
         f.device.Call("BoosterManager.HideBoosterPanel");
         GameView::Boosters()->timerText->gameObject->SetActive(false);
     }},
    {"a money counter holding more words than its box", invariant::kTextFits,
     [](PlantedFault&) {
         GameView::Screen()->totalMoney->text = "far too many words for the money counter to hold on one line";
     }},
    {"money below zero", invariant::kMoney, [](PlantedFault&) { GameView::Economy()->totalMoney = Money(-5.0); }},
    {"an error line in the log", invariant::kErrorLog, [](PlantedFault&) { Debug::LogError("a planted error"); }},
};

// Each plant gets a fresh game, since faults and `said` would otherwise carry over. `said` must be
// empty before the plant, so a name found later came after it. Other invariants may speak too;
// only the expected one is required.
TEST(InvariantsTest, EachPlantedFaultIsCaughtByItsInvariant) {
    for (const Plant& p : kPlants) {
        SCOPED_TRACE(p.fault);
        PlantedFault game;
        ASSERT_TRUE(GameView::InPlay());
        EXPECT_EQ(game.said, std::set<std::string>()) << "before the plant";
        p.plant(game);
        game.Watch(6);
        EXPECT_TRUE(game.said.count(p.invariant)) << "said: " << ::testing::PrintToString(game.said);
    }
}

// Passing false leaves out violations in the known-fault table, so a listed fault does not fail
// this test.
TEST(InvariantsTest, AQuietMinuteOfAFreshGameBreaksNothing) {
    PlantedFault game(false);
    game.Watch(60);
    EXPECT_EQ(game.said, std::set<std::string>());
}

}  // namespace
}  // namespace strata::play
