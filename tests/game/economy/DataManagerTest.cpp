/*
 * Pins down how the saved game is read and written through DataManager: the key and value type of
 * each row, the defaults of a first launch, and the answer to damaged data. The accessors are
 * static and overloaded, one form reading and one with an extra argument writing, and both go
 * straight to the store without keeping a copy. A live component is needed for the zero amount
 * that the total money falls back on, so tests that depend on it call Wake first. Writing changes
 * the store but never persists it.
 */
#include "EconomyFixture.h"

#include "engine/core/TypeRegistry.h"
#include "game/economy/DataManager.h"

namespace strata::test {
namespace {

class DataManagerTest : public EconomyTest {
protected:
    // Waking the component writes the default amount; a test that wants a store without that row
    // must not call this.
    void Wake() { engine.CreateGameObject("DataManager")->AddComponent<DataManager>(); }
    static Money Raw(double value, MoneyPrefix prefix) {
        // Sets the fields directly, because the constructor of Money picks a prefix itself and
        // turns 1500 into 1.5 with K.
        Money m;
        m.value = value;
        m.moneyPrefix = prefix;
        return m;
    }
};

TEST_F(DataManagerTest, FirstLaunchReadsDefaultsOnceAwake) {
    // This has to run before Wake, which stores the fallback that later turns the missing total
    // into zero.
    EXPECT_FALSE(DataManager::TotalMoney().has_value()) << "nothing to fall back on before the first wake";
    Wake();
    auto money = DataManager::TotalMoney();
    ASSERT_TRUE(money.has_value());
    EXPECT_EQ(money->value, 0.0);
    EXPECT_EQ(money->moneyPrefix, MoneyPrefix::EMPTY);
    EXPECT_EQ(DataManager::TotalEmployeesUnlocked(), 0);
    EXPECT_EQ(DataManager::EmployeeCurrentSpeed(), 0.0f);
    EXPECT_EQ(DataManager::TotalDiamonds(), 0);
    EXPECT_EQ(DataManager::IsFirstTimeStart(), 0);
    // Factors start at 1 and not 0, so multiplying by one that was never stored changes nothing.
    for (const char* type : {"SpeedIndex", "CountIndex", "EarningIndex"})
        EXPECT_EQ(DataManager::MultiplyFactor(type), 1) << type;
    for (const char* type : {"timeToUpdateCountFactor", "timeToUpdateEarningFactor", "timeToUpdateSpeedFactor"})
        EXPECT_EQ(DataManager::TimeToUpgrade(type), 11.4f) << type;
    // Only the total money has a fallback. For these four, no amount is a different answer from
    // zero, and the caller has to handle it.
    EXPECT_FALSE(DataManager::EmployeeCurrentEarningAmount().has_value());
    EXPECT_FALSE(DataManager::EmployeeEarningUpgradeAmount().has_value());
    EXPECT_FALSE(DataManager::EmployeeSpeedUpgradeAmount().has_value());
    EXPECT_FALSE(DataManager::EmployeeCountUpgradeAmount().has_value());
    // Waking writes the zero amount but saves nothing.
    EXPECT_EQ(store.GetString("DefaultMoney__"), R"({"value":0.0,"moneyPrefix":0})");
    EXPECT_TRUE(store.Persisted().empty());
}

TEST_F(DataManagerTest, WritersUseTheKeysOfTheSavedGame) {
    struct Case {
        std::function<void()> write;
        std::string key;
        PrefValue value;
    };
    // Accessors that take a name or an index append it to their own name to form the key:
    // MultiplyFactor with SpeedIndex gives MultiplyFactorSpeedIndex, and LastWorkingIndex with 12
    // gives LastWorkingIndex12. Amounts are JSON text with the prefix as a number, so 1500 becomes
    // value 1.5 with prefix 1, while 520 keeps prefix 0. Changing a key or a value type would cut
    // existing saves off from the game.
    std::vector<Case> cases = {
        {[] { DataManager::TotalDiamonds(7); }, "TotalDiamonds", PrefValue::Int(7)},
        {[] { DataManager::IsFirstTimeStart(1); }, "IsFirstTimeStart", PrefValue::Int(1)},
        {[] { DataManager::CurrentWorldIndex(1); }, "CurrentWorldIndex", PrefValue::Int(1)},
        {[] { DataManager::TotalEmployeesUnlocked(11); }, "TotalEmployeesUnlocked", PrefValue::Int(11)},
        {[] { DataManager::EmployeeCurrentSpeed(2.5f); }, "EmployeeCurrentSpeed", PrefValue::Float(2.5f)},
        {[] { DataManager::IsBoostEnable(1); }, "IsBoostEnable", PrefValue::Int(1)},
        {[] { DataManager::IsEarningBoostEnable(1); }, "IsEarningBoostEnable", PrefValue::Int(1)},
        {[] { DataManager::BoosterPermanentState(2); }, "Booster_permanent_state", PrefValue::Int(2)},
        {[] { DataManager::ShowOfflineEarningAfterVideoAdd(1); }, "ShowOfflineEarningAfterVideoAdd", PrefValue::Int(1)},
        {[] { DataManager::MultiplyFactor("SpeedIndex", 3); }, "MultiplyFactorSpeedIndex", PrefValue::Int(3)},
        {[] { DataManager::MultiplyFactor("CountIndex", 4); }, "MultiplyFactorCountIndex", PrefValue::Int(4)},
        {[] { DataManager::MultiplyFactor("EarningIndex", 5); }, "MultiplyFactorEarningIndex", PrefValue::Int(5)},
        {[] { DataManager::TimeToUpgrade("timeToUpdateCountFactor", 9.5f); }, "TimeToUpgradetimeToUpdateCountFactor",
         PrefValue::Float(9.5f)},
        {[] { DataManager::TimeToUpgrade("timeToUpdateEarningFactor", 8.5f); },
         "TimeToUpgradetimeToUpdateEarningFactor", PrefValue::Float(8.5f)},
        {[] { DataManager::TimeToUpgrade("timeToUpdateSpeedFactor", 7.5f); }, "TimeToUpgradetimeToUpdateSpeedFactor",
         PrefValue::Float(7.5f)},
        {[] { DataManager::LastWorkingIndex(12, 4); }, "LastWorkingIndex12", PrefValue::Int(4)},
        {[] { DataManager::IsLayerUnlocked(3, 1); }, "IsLayerUnlocked3", PrefValue::Int(1)},
        {[] { DataManager::TotalMoney(Money(1500.0)); }, "TotalMoney",
         PrefValue::String(R"({"value":1.5,"moneyPrefix":1})")},
        {[] { DataManager::EmployeeCurrentEarningAmount(Money(520.0)); }, "EmployeeCurrentEarningAmount",
         PrefValue::String(R"({"value":520.0,"moneyPrefix":0})")},
        {[] { DataManager::EmployeeEarningUpgradeAmount(Money(2.0)); }, "EmployeeEarningUpgradeAmount",
         PrefValue::String(R"({"value":2.0,"moneyPrefix":0})")},
        {[] { DataManager::EmployeeSpeedUpgradeAmount(Money(3.0)); }, "EmployeeSpeedUpgradeAmount",
         PrefValue::String(R"({"value":3.0,"moneyPrefix":0})")},
        {[] { DataManager::EmployeeCountUpgradeAmount(Money(4.0)); }, "EmployeeCountUpgradeAmount",
         PrefValue::String(R"({"value":4.0,"moneyPrefix":0})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Starting from an empty store, the size of 1 below proves that the writer touched its own
        // key and no other. No component is woken in this test, so the default amount does not get
        // in the way.
        store.DeleteAll();
        c.write();
        PrefMap all = store.All();
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all.begin()->first, c.key);
        EXPECT_EQ(all.begin()->second, c.value);
    }
    // No accessor saves.
    EXPECT_TRUE(store.Persisted().empty());
}

TEST_F(DataManagerTest, AmountsReadBackAsWrittenWithoutNormalising) {
    // The last two are deliberately not in their usual form: 0.2 K is 200, and 2500 M would
    // normally be 2.5 B. They must come back with the same value and prefix, not merely as the
    // same sum.
    for (Money written : {Raw(1.5, MoneyPrefix::K), Raw(0.2, MoneyPrefix::K), Raw(2500.0, MoneyPrefix::M)}) {
        DataManager::TotalMoney(written);
        auto read = DataManager::TotalMoney();
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->value, written.value);
        EXPECT_EQ(read->moneyPrefix, written.moneyPrefix);
    }
}

TEST_F(DataManagerTest, ReadsTheStoreEveryTime) {
    Wake();
    // The rows are changed behind the accessors, so a cached value would show up here as a stale
    // answer.
    store.SetString("TotalMoney", Raw(3.0, MoneyPrefix::B).ToJsonText());
    EXPECT_EQ(DataManager::TotalMoney()->moneyPrefix, MoneyPrefix::B);
    store.SetInt("LastWorkingIndex2", 9);
    EXPECT_EQ(DataManager::LastWorkingIndex(2), 9);
}

TEST_F(DataManagerTest, DamagedAmountTextIsLoggedAndReadAsNoAmountOrZero) {
    // Needed for the zero that a damaged total is read as; the upgrade amount has no such fallback
    // and reads as no amount.
    Wake();
    // The four texts fail in different ways: no JSON at all, a value that is not a number, a
    // prefix below the valid range, and an array where an object belongs.
    for (const char* text :
         {"garbage", R"({"value":"x","moneyPrefix":0})", R"({"value":1.0,"moneyPrefix":-1})", "[]"}) {
        SCOPED_TRACE(text);
        // Cleared for each text, so that a warning from the one before cannot satisfy the checks.
        log->Clear();
        store.SetString("TotalMoney", text);
        store.SetString("EmployeeEarningUpgradeAmount", text);
        auto total = DataManager::TotalMoney();
        ASSERT_TRUE(total.has_value());
        EXPECT_EQ(total->value, 0.0);
        EXPECT_FALSE(DataManager::EmployeeEarningUpgradeAmount().has_value());
        EXPECT_TRUE(LoggedStartingWith("Saved amount under \"TotalMoney\" is not a money amount", LogLevel::Warning));
        EXPECT_TRUE(LoggedStartingWith("Saved amount under \"EmployeeEarningUpgradeAmount\" is not a money amount",
                                       LogLevel::Warning));
        // Reading never repairs or removes what is stored.
        EXPECT_EQ(store.GetString("TotalMoney"), text);
    }
    // A row of another kind, or a balance below zero, is warned and read as zero as well.
    struct Odd {
        PrefValue row;
        const char* says;
    };
    // The first two rows have the wrong type, even though 5 could be taken for an amount. The last
    // two are well-formed amounts with a negative value, once without a prefix and once with B, so
    // the sign counts whatever the prefix.
    for (const Odd& odd :
         {Odd{PrefValue::Int(5),
              "Saved amount under \"TotalMoney\" is stored as int, not as a money amount text; read as zero"},
          Odd{PrefValue::Float(5.0f),
              "Saved amount under \"TotalMoney\" is stored as float, not as a money amount text"},
          Odd{PrefValue::String(Raw(-1e9, MoneyPrefix::EMPTY).ToJsonText()),
              "Saved amount under \"TotalMoney\" is below zero"},
          Odd{PrefValue::String(Raw(-2.0, MoneyPrefix::B).ToJsonText()),
              "Saved amount under \"TotalMoney\" is below zero"}}) {
        SCOPED_TRACE(odd.says);
        log->Clear();
        store.Set("TotalMoney", odd.row);
        auto total = DataManager::TotalMoney();
        ASSERT_TRUE(total.has_value());
        EXPECT_EQ(total->value, 0.0);
        EXPECT_TRUE(LoggedStartingWith(odd.says, LogLevel::Warning));
        // The odd row has to survive the read with its type and value unchanged.
        EXPECT_EQ(store.Get("TotalMoney"), odd.row);
    }
    // An empty text is simply no amount, not damage.
    log->Clear();
    store.SetString("EmployeeEarningUpgradeAmount", "");
    EXPECT_FALSE(DataManager::EmployeeEarningUpgradeAmount().has_value());
    EXPECT_TRUE(log->Since(0).empty());
}

TEST_F(DataManagerTest, AccessorsAreReachableThroughTheRegistry) {
    const TypeInfo* type = TypeRegistry::Instance().Find("DataManager");
    ASSERT_NE(type, nullptr);
    auto* dm = engine.CreateGameObject("DataManager")->AddComponent<DataManager>();
    const FieldInfo* diamonds = type->FindField("TotalDiamonds");
    ASSERT_NE(diamonds, nullptr);
    // The setter returns its complaint, so an empty result means that the value was accepted.
    EXPECT_TRUE(diamonds->set(*dm, 12, GlobalResolver()).empty());
    EXPECT_EQ(DataManager::TotalDiamonds(), 12);
    // Nothing was stored under TotalMoney, so this is the zero fallback, given as an object with
    // the prefix as a number.
    EXPECT_EQ(type->FindField("TotalMoney")->get(*dm), (Json{{"value", 0.0}, {"moneyPrefix", 0}}));

    // Reader and writer share one name, so an operation is looked up by name and argument count:
    // two arguments store the 6, one argument reads it back.
    type->FindOperation("MultiplyFactor", 2)->call(*dm, Json::array({"SpeedIndex", 6}));
    EXPECT_EQ(type->FindOperation("MultiplyFactor", 1)->call(*dm, Json::array({"SpeedIndex"})), 6);
    type->FindOperation("IsLayerUnlocked", 2)->call(*dm, Json::array({4, 1}));
    EXPECT_EQ(store.GetInt("IsLayerUnlocked4"), 1);
    // Text in place of an index has to throw; converting it quietly would read the row of some
    // other index.
    EXPECT_THROW(type->FindOperation("LastWorkingIndex", 1)->call(*dm, Json::array({"four"})), std::invalid_argument);
}

}  // namespace
}  // namespace strata::test
