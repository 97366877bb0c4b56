/*
 * Drives the economy manager through a new game, purchases, boosters, saving and loading, and
 * compares its fields, the persisted store and the log with worked values. The fixture supplies a
 * DataManager before any manager is made, and tests that hire also install a WorkerManager first.
 * Loops over a table call Fresh before each case, since scenes, store, preferences and log would
 * otherwise carry over. Expected prices repeat the single precision arithmetic, so they can be
 * compared exactly.
 */
#include "EconomyFixture.h"

#include "game/economy/DataManager.h"
#include "game/mine/WorkerManager.h"

namespace strata::test {
namespace {

class GameManagerTest : public EconomyTest {
protected:
    GameManagerTest() { engine.CreateGameObject("DataManager")->AddComponent<DataManager>(); }
    // Runs before the base destructor closes the scenes, so the static pointer is already null
    // when the worker object goes away.
    ~GameManagerTest() override { WorkerManager::Instance = nullptr; }

    // A device on which the game never ran, for each case of a table.
    void Fresh() {
        // Closing scenes saves, so this has to come before the store is wiped; the other way
        // round, the old game would be written into the emptied store.
        engine.CloseAllScenes();
        WorkerManager::Instance = nullptr;
        store.DeleteAll();
        // Carries the deletion over to the persisted copy, which the tests read through
        // Persisted().
        store.Save();
        Preferences::ResetInstanceForTests();
        log->Clear();
        // The DataManager made by the constructor went away with the closed scenes.
        engine.CreateGameObject("DataManager")->AddComponent<DataManager>();
    }

    // A worker manager that never wakes: only its hiring cap and its spawn call matter here.
    WorkerManager* Workers(int cap) {
        GameObject* go = engine.CreateGameObject("Workers");
        // Switched off before the component is added, so that adding it does not wake it. That is
        // also why Instance has to be set by hand below.
        go->SetActive(false);
        auto* workers = go->AddComponent<WorkerManager>();
        workers->maxEmployeesToUnlock = cap;
        WorkerManager::Instance = workers;
        return workers;
    }
    // Enough for every upgrade a test buys, small enough that each price still shows in a double.
    static Money Rich() { return Money(1.0, MoneyPrefix::B); }
    // The price formula in single precision, as the upgrades compute it.
    static double Price(double earning, int level, int seconds, float divisor) {
        // The division is done in float and only then widened. Dividing in double would change the
        // last digits and break the exact comparisons.
        return earning * level * static_cast<double>(static_cast<float>(seconds) / divisor);
    }
};

TEST_F(GameManagerTest, NewGameStartsFromTheDefaultsAndSavesAtOnce) {
    store.SetInt("TotalDiamonds", 7);  // gems stored before the first game are kept
    GameManager* gm = NewManager();
    EXPECT_EQ(GameManager::Instance, gm);
    EXPECT_EQ(gm->totalMoney.Purge(), 0.0);
    EXPECT_EQ(gm->totalDiamonds, 7);
    EXPECT_EQ(gm->currentEarningUpgradePrice.Purge(), 500.0);
    EXPECT_EQ(gm->currentSpeedUpgradePrice.Purge(), 500.0);
    EXPECT_EQ(gm->currentEmployeeCountPrice.Purge(), 500.0);
    EXPECT_EQ(gm->updatedRewardAmount.Purge(), 500.0);
    EXPECT_EQ(gm->totalEmployeesUnlocked(), 1);
    EXPECT_FALSE(gm->isSpeedMax);

    // The test has neither saved nor run a frame, so whatever is found here was written while the
    // component was being added.
    PrefMap saved = store.Persisted();
    EXPECT_EQ(saved.at("IsFirstTimeStart"), PrefValue::Int(1));
    for (const char* key :
         {"TotalMoney", "EmployeeCurrentEarningAmount", "EmployeeEarningUpgradeAmount", "EmployeeCountUpgradeAmount",
          "EmployeeSpeedUpgradeAmount", "TotalEmployeesUnlocked", "EmployeeCurrentSpeed", "MultiplyFactorSpeedIndex",
          "MultiplyFactorCountIndex", "MultiplyFactorEarningIndex", "TimeToUpgradetimeToUpdateCountFactor",
          "TimeToUpgradetimeToUpdateEarningFactor", "TimeToUpgradetimeToUpdateSpeedFactor", "TotalDiamonds",
          "IsEarningBoostEnable", "IsBoostEnable", "CurrentWorldIndex"})
        EXPECT_TRUE(saved.count(key)) << key;
    EXPECT_EQ(saved.at("TotalMoney"), PrefValue::String(R"({"value":0.0,"moneyPrefix":0})"));
    EXPECT_EQ(saved.at("EmployeeCurrentSpeed"), PrefValue::Float(2.0f));
}

TEST_F(GameManagerTest, PricesAfterTheFirstUpgrades) {
    Workers(10);
    GameManager* gm = NewManager();
    gm->totalMoney = Rich();

    gm->UpdateEmployeeEarning();
    // The earning upgrade lowers its divisor first, from 11.4 to 11.3, but prices with the level
    // and earning from before the purchase: 500 * 1 * 30 / 11.3 = 1327.43. The earning per trip is
    // 520 afterwards.
    EXPECT_NEAR(gm->currentEarningUpgradePrice.Purge(), 1327.43, 0.005);
    EXPECT_EQ(gm->currentEarningUpgradePrice.Purge(), Price(500, 1, 30, 11.4f - 0.1f));
    EXPECT_EQ(gm->currentEarningUpgradePrice.ToString(), "1.3K");
    EXPECT_EQ(gm->currentEarningAmount.Purge(), 520.0);
    EXPECT_EQ(gm->updatedRewardAmount.Purge(), 520.0);
    EXPECT_EQ(gm->earningIndex, 2);
    EXPECT_EQ(gm->timeToUpdateEarningFactor, 11.4f - 0.1f);

    // Speed and hiring prices use the earning per trip as it is now (520), and their divisor
    // before it falls.
    gm->UpdateEmployeeSpeed();
    // 520 * 1 * 30 / 11.4 = 1368.42. The level is the one before the purchase, as speedIndex is 2
    // by now.
    EXPECT_EQ(gm->currentSpeedUpgradePrice.Purge(), Price(520, 1, 30, 11.4f));
    EXPECT_EQ(gm->timeToUpdateSpeedFactor, 11.4f - 0.1f);
    EXPECT_EQ(gm->speedIndex, 2);
    // Written as a float sum so that it rounds just as the upgrade's own addition does; 2.1f need
    // not be the same value.
    EXPECT_EQ(gm->employeeSpeed(), 2.0f + 0.1f);
    EXPECT_EQ(gm->currentSpeed, 2.0f + 0.1f);
    EXPECT_EQ(gm->speedFactor, 0.01f + 0.05f);

    gm->UpdateEmployeeCount();
    // Hiring counts 120 seconds where the other two count 30: 520 * 1 * 120 / 11.4 = 5473.68.
    EXPECT_EQ(gm->currentEmployeeCountPrice.Purge(), Price(520, 1, 120, 11.4f));
    EXPECT_EQ(gm->timeToUpdateCountFactor, 11.4f - 0.1f);
    EXPECT_EQ(gm->countIndex, 2);
    EXPECT_EQ(gm->totalEmployeesUnlocked(), 2);
}

TEST_F(GameManagerTest, FirstSpeedAndHiringPricesOfANewGame) {
    // Pointers to members let one loop body buy either upgrade and read the price that belongs to
    // it.
    struct Case {
        const char* name;
        void (GameManager::*upgrade)();
        Money GameManager::*price;
        double expected;
    };
    // With the earning still at 500, speed gives 500 * 30 / 11.4 = 1315.79 and hiring 500 * 120 /
    // 11.4 = 5263.16.
    for (const Case& c :
         {Case{"speed", &GameManager::UpdateEmployeeSpeed, &GameManager::currentSpeedUpgradePrice, 1315.79},
          Case{"hiring", &GameManager::UpdateEmployeeCount, &GameManager::currentEmployeeCountPrice, 5263.16}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        Workers(10);
        GameManager* gm = NewManager();
        gm->totalMoney = Money(10000.0);
        (gm->*c.upgrade)();
        EXPECT_NEAR((gm->*c.price).Purge(), c.expected, 0.005);
        // The purchase takes the price that stood before it, 500, and not the new one: 10000 - 500
        // = 9500.
        EXPECT_EQ(gm->totalMoney.Purge(), 9500.0);
    }
}

TEST_F(GameManagerTest, UpgradeTimeSettingsAreReadAtEachPurchase) {
    GameManager* gm = NewManager();
    gm->totalMoney = Rich();
    // Changed after the manager woke, so the new price can only be right if the setting is read
    // during the purchase: 500 * 60 / 11.3 = 2654.87.
    Preferences::Instance().Set_upgrade_time_seconds_profit(60);
    gm->UpdateEmployeeEarning();
    EXPECT_EQ(gm->currentEarningUpgradePrice.Purge(), Price(500, 1, 60, 11.4f - 0.1f));
    // The field keeps seconds over divisor from the last purchase, here 60 / 11.3, about 5.31.
    EXPECT_EQ(FieldOf(*gm, "_multiplyFactor"), 60.0f / (11.4f - 0.1f));
}

TEST_F(GameManagerTest, FortyOneSpeedUpgradesAreSoldAndTheNextIsRefused) {
    GameManager* gm = NewManager();
    gm->totalMoney = Rich();
    // Each upgrade adds 0.1 to a speed of 2.0, so 41 of them reach the limit: 2.0 + 4.1 = 6.1.
    for (int i = 0; i < 41; ++i) {
        Money before = gm->totalMoney;
        gm->UpdateEmployeeSpeed();
        ASSERT_LT(gm->totalMoney.Purge(), before.Purge()) << "upgrade " << i + 1;
        ASSERT_FALSE(gm->isSpeedMax) << "the reaching upgrade does not set the flag";
    }
    // Adding 0.1f 41 times gathers rounding error, hence a tolerance in place of an exact
    // comparison.
    EXPECT_NEAR(gm->employeeSpeed(), 6.1f, 1e-4);
    EXPECT_EQ(gm->speedIndex, 42);

    Money before = gm->totalMoney;
    Money price = gm->currentSpeedUpgradePrice;
    // The 42nd call finds the speed at its limit: it sets the flag and leaves money, price and
    // level alone.
    gm->UpdateEmployeeSpeed();
    EXPECT_TRUE(gm->isSpeedMax);
    EXPECT_EQ(gm->totalMoney.Purge(), before.Purge());
    EXPECT_EQ(gm->currentSpeedUpgradePrice.Purge(), price.Purge());
    EXPECT_EQ(gm->speedIndex, 42);
}

TEST_F(GameManagerTest, AtTheSpeedLimitTheFlagIsSetWhenTheManagerWakes) {
    // A new game saves this key as 1, so its presence makes the manager load the stored speed and
    // not start from the defaults.
    store.SetInt("IsFirstTimeStart", 1);
    store.SetFloat("EmployeeCurrentSpeed", 6.1f);
    GameManager* gm = NewManager();
    EXPECT_TRUE(gm->isSpeedMax);
}

TEST_F(GameManagerTest, TheUpgradeThatReachesTheHiringCapSetsTheFlag) {
    // A new game has one miner, so a cap of 3 leaves room for two purchases.
    Workers(3);
    GameManager* gm = NewManager();
    gm->totalMoney = Rich();
    gm->UpdateEmployeeCount();
    EXPECT_EQ(gm->totalEmployeesUnlocked(), 2);
    EXPECT_FALSE(gm->isEmployeeCountMax);
    gm->UpdateEmployeeCount();
    EXPECT_EQ(gm->totalEmployeesUnlocked(), 3);
    // Unlike speed, hiring sets its flag in the same purchase that reaches the limit, with no
    // refused call needed.
    EXPECT_TRUE(gm->isEmployeeCountMax);

    Money before = gm->totalMoney;
    int level = gm->countIndex;
    gm->UpdateEmployeeCount();
    EXPECT_EQ(gm->totalEmployeesUnlocked(), 3);
    EXPECT_EQ(gm->totalMoney.Purge(), before.Purge());
    EXPECT_EQ(gm->countIndex, level);
}

TEST_F(GameManagerTest, HiringWithoutAWorkerManagerTakesNothing) {
    GameManager* gm = NewManager();
    gm->totalMoney = Money(10000.0);
    // WorkerManager::Instance is null here. The call has to give up before it charges, or the
    // player would pay for a miner that cannot be spawned.
    gm->UpdateEmployeeCount();
    EXPECT_EQ(gm->totalMoney.Purge(), 10000.0);
    EXPECT_EQ(gm->totalEmployeesUnlocked(), 1);
    EXPECT_EQ(gm->countIndex, 1);
    EXPECT_TRUE(LoggedStartingWith("No miner can be hired", LogLevel::Warning));
}

TEST_F(GameManagerTest, TripCreditAppliesTheEarningFactorsAndRaisesTheEvent) {
    GameManager* gm = NewManager();
    int raised = 0;
    EventManagerScript::OnMoneyUpdated.Add([&] { ++raised; });
    // Without an argument the credit is the earning per trip times the factors, which are still 1
    // in a new game.
    gm->UpdateMoney();
    EXPECT_EQ(gm->totalMoney.Purge(), 500.0);
    gm->permanentEarningFactor = 2.0f;
    gm->goldenEarningFactor = 4.0f;
    gm->UpdateMoney();
    // The factors multiply each other: 500 * 2 * 4 = 4000, on top of the 500 already there.
    EXPECT_EQ(gm->totalMoney.Purge(), 500.0 + 4000.0);
    // An amount passed in is added as it is, although the factors are still 2 and 4: 4500 + 1500 =
    // 6000.
    gm->UpdateMoney(Money(1.5, MoneyPrefix::K));
    EXPECT_EQ(gm->totalMoney.Purge(), 6000.0);
    EXPECT_EQ(raised, 3);
    // A purchase changes the money too, so it raises the same event.
    gm->UpdateEmployeeEarning();
    EXPECT_EQ(raised, 4);
}

TEST_F(GameManagerTest, UpgradesAverageIsTheMeanOfTheThreePrices) {
    GameManager* gm = NewManager();
    gm->currentEmployeeCountPrice = Money(900.0);
    gm->currentSpeedUpgradePrice = Money(1.2, MoneyPrefix::K);
    gm->currentEarningUpgradePrice = Money(2400.0);
    // (900 + 1200 + 2400) / 3 = 1500. The 1.2 K price has to be scaled to 1200 before it is added.
    EXPECT_DOUBLE_EQ(gm->GetUpgradesAverage().Purge(), 1500.0);
}

TEST_F(GameManagerTest, SetBoosterChangesNothingWhileABoosterRuns) {
    struct Case {
        const char* name;
        std::function<void(GameManager&)> start;
        float boost;
        float speed;
    };
    // UpdateBooster(3) sets the boost to 3 and the speed to 2 * 3 = 6, while the speed booster
    // leaves the boost at 1 and doubles the speed to 4. A tap must leave both pairs as they are.
    for (const Case& c : {Case{"booster", [](GameManager& g) { g.UpdateBooster(3); }, 3.0f, 6.0f},
                          Case{"speed booster", [](GameManager& g) { g.ActivateSpeedBooster(); }, 1.0f, 4.0f}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        GameManager* gm = NewManager();
        c.start(*gm);
        gm->SetBooster(2.0f);
        EXPECT_EQ(gm->boostFactor, c.boost);
        EXPECT_EQ(gm->currentSpeed, c.speed);
    }
    // Without a booster a tap doubles the speed, and the end of the tap restores it.
    Fresh();
    GameManager* gm = NewManager();
    gm->SetBooster(2.0f);
    EXPECT_EQ(gm->currentSpeed, 4.0f);
    gm->SetBooster(1.0f);
    EXPECT_EQ(gm->currentSpeed, 2.0f);
    gm->UpdateBooster(4);
    EXPECT_TRUE(gm->isBoostEnable);
    gm->HideBooster();
    EXPECT_FALSE(gm->isBoostEnable);
    EXPECT_EQ(gm->boostFactor, 1.0f);
    EXPECT_EQ(gm->currentSpeed, 2.0f);
}

TEST_F(GameManagerTest, SpeedBoosterDoublesTheSpeedForThirtySeconds) {
    GameManager* gm = NewManager();
    Frames(1);
    gm->ActivateSpeedBooster();
    EXPECT_TRUE(gm->tempBooster);
    EXPECT_EQ(gm->currentSpeed, 4.0f);
    Run(29.9, 0.1);
    EXPECT_TRUE(gm->tempBooster);
    // A second booster counts its 30 s from now.
    gm->ActivateSpeedBooster();
    // The first booster would have ended 0.1 s into this run. Still being on at its end shows that
    // the second call replaced the pending end.
    Run(29.9, 0.1);
    EXPECT_TRUE(gm->tempBooster);
    // Takes the time since the second call from 29.9 to 30.1 s, just past the end.
    Run(0.2, 0.1);
    EXPECT_FALSE(gm->tempBooster);
    EXPECT_EQ(gm->currentSpeed, 2.0f);
}

TEST_F(GameManagerTest, DisablingDropsThePendingSpeedBoosterEnd) {
    GameManager* gm = NewManager();
    Frames(1);
    gm->ActivateSpeedBooster();
    gm->gameObject->SetActive(false);
    // The booster's end is a scheduled call known by its name, and it must not stay scheduled once
    // the object is inactive.
    EXPECT_FALSE(gm->IsInvoking("EndSpeedBooster"));
}

TEST_F(GameManagerTest, SaveTriggersAndTheirLogLines) {
    struct Case {
        const char* name;
        std::function<void(Engine&, GameManager&)> trigger;
        const char* line;  // null: saves without a line
        bool saves;
    };
    const std::vector<Case> cases = {
        {"pause", [](Engine& e, GameManager&) { e.ApplicationPause(true); }, "Save Data On Pause", true},
        {"focus lost", [](Engine& e, GameManager&) { e.ApplicationFocus(false); }, "Save Data On Focus Lost", true},
        {"quit", [](Engine& e, GameManager&) { e.ApplicationQuit(); }, nullptr, true},
        {"disable", [](Engine&, GameManager& g) { g.SetEnabled(false); }, "Save Data On Disable", true},
        {"resume", [](Engine& e, GameManager&) { e.ApplicationPause(false); }, nullptr, false},
        {"focus gained", [](Engine& e, GameManager&) { e.ApplicationFocus(true); }, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        GameManager* gm = NewManager();
        // Changed in memory only, so the store holds 1234 afterwards only if the trigger saved.
        gm->totalMoney = Money(1234.0);
        log->Clear();
        c.trigger(engine, *gm);
        std::string savedMoney = store.Persisted().at("TotalMoney").s;
        EXPECT_EQ(savedMoney == Money(1234.0).ToJsonText(), c.saves);
        // Every case checks all three lines, so a trigger that logs another one's line fails as
        // well. The null test comes first because a std::string cannot be built from null.
        for (const char* line : {"Save Data On Pause", "Save Data On Focus Lost", "Save Data On Disable"})
            EXPECT_EQ(Logged(line), c.line && std::string(c.line) == line) << line;
    }
}

TEST_F(GameManagerTest, LoadRestoresTheSavedEconomy) {
    Workers(10);
    GameManager* gm = NewManager();
    gm->totalMoney = Rich();
    gm->UpdateEmployeeEarning();
    gm->UpdateEmployeeSpeed();
    gm->UpdateEmployeeSpeed();
    gm->UpdateEmployeeCount();
    gm->totalDiamonds = 33;
    gm->isEarningBoostEnable = true;
    gm->currentWorldIndex = 1;
    // Copied now because gm is destroyed before the comparison.
    Money money = gm->totalMoney, earningPrice = gm->currentEarningUpgradePrice,
          speedPrice = gm->currentSpeedUpgradePrice, countPrice = gm->currentEmployeeCountPrice;
    float speed = gm->employeeSpeed();
    // Deactivating the object saves the game; nothing else in this test does so after the last
    // changes.
    gm->gameObject->SetActive(false);
    engine.DestroyImmediate(gm->gameObject);
    // A manager still held in Instance would make the next one remove itself as a second manager.
    ASSERT_EQ(GameManager::Instance, nullptr);

    store.Reload();  // only what was saved survives
    GameManager* loaded = NewManager();
    EXPECT_EQ(loaded->totalMoney.Purge(), money.Purge());
    EXPECT_EQ(loaded->currentEarningAmount.Purge(), 520.0);
    EXPECT_EQ(loaded->updatedRewardAmount.Purge(), 520.0);
    EXPECT_EQ(loaded->currentEarningUpgradePrice.Purge(), earningPrice.Purge());
    EXPECT_EQ(loaded->currentSpeedUpgradePrice.Purge(), speedPrice.Purge());
    EXPECT_EQ(loaded->currentEmployeeCountPrice.Purge(), countPrice.Purge());
    EXPECT_EQ(loaded->employeeSpeed(), speed);
    EXPECT_EQ(loaded->earningIndex, 2);
    EXPECT_EQ(loaded->speedIndex, 3);
    EXPECT_EQ(loaded->countIndex, 2);
    // Worked out again from the loaded level: 3 * 0.05 = 0.15.
    EXPECT_EQ(loaded->speedFactor, 3 * 0.05f);
    EXPECT_EQ(loaded->currentSpeed, speed);
    EXPECT_EQ(loaded->timeToUpdateEarningFactor, 11.4f - 0.1f);
    // Two purchases are two float subtractions, and writing them one by one keeps the same
    // rounding.
    EXPECT_EQ(loaded->timeToUpdateSpeedFactor, 11.4f - 0.1f - 0.1f);
    EXPECT_EQ(loaded->totalEmployeesUnlocked(), 2);
    EXPECT_EQ(loaded->totalDiamonds, 33);
    EXPECT_TRUE(loaded->isEarningBoostEnable);
    EXPECT_EQ(loaded->currentWorldIndex, 1);
}

TEST_F(GameManagerTest, DamagedSaveKeepsTheDefaultsItCannotRead) {
    store.SetInt("IsFirstTimeStart", 1);
    store.SetString("TotalMoney", "{broken");
    store.SetString("EmployeeEarningUpgradeAmount", "not money");
    // Prices divide by this value, so a stored 0 is refused and the default 11.4 stays.
    store.SetFloat("TimeToUpgradetimeToUpdateSpeedFactor", 0.0f);
    GameManager* gm = NewManager();
    EXPECT_EQ(gm->totalMoney.Purge(), 0.0);
    EXPECT_EQ(gm->currentEarningUpgradePrice.Purge(), 500.0);
    // No speed was stored at all, which gives the default and a warning of its own.
    EXPECT_EQ(gm->employeeSpeed(), 2.0f);
    EXPECT_EQ(gm->timeToUpdateSpeedFactor, 11.4f);
    EXPECT_TRUE(
        LoggedStartingWith("Saved game has no amount under \"EmployeeEarningUpgradeAmount\"", LogLevel::Warning));
    EXPECT_TRUE(LoggedStartingWith("Saved price divisor timeToUpdateSpeedFactor", LogLevel::Warning));
    EXPECT_TRUE(LoggedStartingWith("Saved game has no miner speed", LogLevel::Warning));
}

TEST_F(GameManagerTest, ASecondManagerRemovesItselfAndNeverSaves) {
    GameManager* first = NewManager();
    first->totalMoney = Money(777.0);
    first->SaveData();
    // The object may be gone after the next frame, so the pointer must not be followed from then
    // on.
    GameManager* second = NewManager();
    EXPECT_EQ(GameManager::Instance, first);
    // Gives a deferred removal a frame to finish before the managers are counted.
    Frames(1);
    EXPECT_EQ(engine.FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(store.Persisted().at("TotalMoney").s, Money(777.0).ToJsonText());
    (void)second;
}

TEST_F(GameManagerTest, StartSetsTheOneTimeFlag) {
    NewManager();
    // Still 0 after waking: the flag is set and saved only once the first frame runs Start.
    EXPECT_EQ(Preferences::Instance().isOneTimeDataSet, 0);
    Frames(1);
    EXPECT_EQ(Preferences::Instance().isOneTimeDataSet, 1);
    EXPECT_EQ(store.Persisted().at("isOneTimeDataSet"), PrefValue::Int(1));
}

}  // namespace
}  // namespace strata::test
