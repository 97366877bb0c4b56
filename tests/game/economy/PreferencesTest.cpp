/*
 * Checks the settings object that mirrors a preference store: loading with defaults, typed and
 * by-name setters, saving and resetting. The fixture points Prefs at an in-memory store, and the
 * first Instance call in a test loads from it, so stored values must be in place before that call.
 * Setters change the field in memory; some also write the whole set to the store, and others leave
 * that to a later save. The persisted copy and the number of LoadPref log lines show which of
 * these happened.
 */
#include "game/economy/Preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/log/Debug.h"

namespace strata {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::SetStore(&_store);
        // The instance is dropped so that the next Instance call loads from this store and not
        // from what an earlier test left.
        Preferences::ResetInstanceForTests();
        Debug::AddSink(_log);
    }
    void TearDown() override {
        Debug::RemoveSink(_log);
        // The instance goes first and the store pointer after it, because _store is destroyed with
        // the fixture and must not stay reachable through Prefs.
        Preferences::ResetInstanceForTests();
        Prefs::SetStore(nullptr);
    }
    int Count(const std::string& text) const {
        auto lines = _log->Since(0);
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; }));
    }
    bool Persisted(const std::string& key) const { return _store.Persisted().count(key) != 0; }

    MemoryStore _store;
    std::shared_ptr<RingSink> _log = std::make_shared<RingSink>();
};

TEST_F(PreferencesTest, CreatedAndLoadedOnceOnFirstUse) {
    EXPECT_EQ(Count("LoadPref"), 0);
    Preferences& first = Preferences::Instance();
    Preferences& second = Preferences::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(Count("LoadPref"), 1);
}

TEST_F(PreferencesTest, FreshStoreGivesTableDefaults) {
    auto& p = Preferences::Instance();
    EXPECT_EQ(p.rating_time_delay, 1200);
    EXPECT_EQ(p.interstital_levelup, 1);
    EXPECT_EQ(p.vip_bonus, 0);
    EXPECT_EQ(p.bonus_vip_average_upg_factor, 3.0f);
    EXPECT_EQ(p.offline_max_limit_hours, 1.0f);
    EXPECT_EQ(p.upgrade_time_seconds_hiring, 120);
    EXPECT_EQ(p.level_up_bonus_multiplier, 25);
    EXPECT_EQ(p.free_gems_timer, 60);
    EXPECT_EQ(p.launch_date, "");
    EXPECT_EQ(p.gem_Reward, 5);
    EXPECT_EQ(p.dailyRewardOrder, "3,5,2,1,4,0,6");
    EXPECT_EQ(p.shop_boosters_gems_amount, "20,50,150,500,500,1000");
    EXPECT_EQ(p.is_hint_text, 1);
    // Loading writes nothing.
    EXPECT_TRUE(_store.All().empty());
}

TEST_F(PreferencesTest, LoadReadsStoredValuesByExactKeyAndKind) {
    // These values go in before the first Instance call, since the load happens there and later
    // changes to the store would not reach the fields by themselves.
    _store.SetInt("vip_bonus", 4);
    _store.SetFloat("offline_per_min_factor", 7.5f);
    _store.SetString("launch_date", "12/23/2026 3:12:47 AM");
    _store.SetInt("Booster_permanent_state", 2);  // the saved game's key, not this one
    _store.SetString("rating_frequency", "9");    // written with another kind: default
    auto& p = Preferences::Instance();
    EXPECT_EQ(p.vip_bonus, 4);
    EXPECT_EQ(p.offline_per_min_factor, 7.5f);
    EXPECT_EQ(p.launch_date, "12/23/2026 3:12:47 AM");
    EXPECT_EQ(p.booster_permanent_state, 0);
    // The stored 9 is text while the setting is an int, so the default 8 is used instead of a
    // converted 9.
    EXPECT_EQ(p.rating_frequency, 8);
}

TEST_F(PreferencesTest, RemoteKeysInApplyOrderWithKinds) {
    const std::vector<std::string> expected = {"rating_display_1",
                                               "rating_display_2",
                                               "rating_display_3",
                                               "rating_time_delay",
                                               "rating_frequency",
                                               "inter_pause_after_RV",
                                               "interstitial_frequency",
                                               "interstitial_first_delay",
                                               "interstital_levelup",
                                               "interstitial_first_level",
                                               "bonus_permanent_double",
                                               "bonus_timed_loop",
                                               "bonus_timed_frequency",
                                               "bonus_timed_delay",
                                               "bonus_golden",
                                               "bonus_super",
                                               "bonus_speed",
                                               "vip_bonus",
                                               "bonus_vip_average_upg_factor",
                                               "vip_time_frequency",
                                               "is_offline_earning_active",
                                               "offline_max_limit_hours",
                                               "offline_per_min_factor",
                                               "is_sound_add",
                                               "upgrade_time_seconds_profit",
                                               "upgrade_time_seconds_speed",
                                               "upgrade_time_seconds_hiring",
                                               "level_up_bonus_multiplier"};
    // Keys missing from this set must be Int, so a new remote float setting has to be added here
    // as well as to the list above.
    const std::set<std::string> floats = {"bonus_vip_average_upg_factor", "offline_max_limit_hours",
                                          "offline_per_min_factor"};
    std::vector<std::string> keys;
    for (const auto& info : Preferences::RemoteSettings()) {
        keys.emplace_back(info.key);
        EXPECT_EQ(info.kind, floats.count(keys.back()) ? PrefType::Float : PrefType::Int) << keys.back();
    }
    EXPECT_EQ(keys, expected);
    // The loop above checks RemoteSettings; this one goes the other way, so a setting marked
    // Remote in the full table cannot be missing from the expected list.
    for (const auto& info : Preferences::Settings()) {
        if (info.group == PreferenceGroup::Remote) {
            EXPECT_TRUE(std::count(expected.begin(), expected.end(), std::string(info.key))) << info.key;
        }
    }
}

// Each numeric setting: 7 is taken; 0 is kept or taken; the setter saves or waits for a save.
TEST_F(PreferencesTest, ZeroKeptAndSavingSetters) {
    const std::set<std::string> zeroKept = {"rating_display_1",
                                            "rating_display_2",
                                            "rating_display_3",
                                            "rating_time_delay",
                                            "rating_frequency",
                                            "inter_pause_after_RV",
                                            "interstitial_frequency",
                                            "interstitial_first_delay",
                                            "interstitial_first_level",
                                            "bonus_timed_frequency",
                                            "bonus_timed_delay",
                                            "upgrade_time_seconds_profit",
                                            "upgrade_time_seconds_speed",
                                            "upgrade_time_seconds_hiring",
                                            "rewarded_count"};
    const std::set<std::string> saves = {"rating_display_3",         "inter_pause_after_RV",  "interstitial_frequency",
                                         "interstitial_first_delay", "bonus_timed_frequency", "bonus_timed_delay",
                                         "isOneTimeDataSet",         "gdpr_accepted"};
    auto& p = Preferences::Instance();
    for (const auto& info : Preferences::Settings()) {
        if (info.kind == PrefType::String) continue;
        std::string key(info.key);
        SCOPED_TRACE(key);
        // A saving setter writes the whole set, so without this wipe a save on an earlier turn
        // would make Persisted true for a setter that does not save.
        _store.DeleteAll();
        _store.Save();

        ASSERT_TRUE(p.Set(key, 7));
        EXPECT_EQ(*p.Get(key), 7);
        EXPECT_EQ(Persisted(key), saves.count(key) == 1);

        // The 7 from above is still in the field, so a setter that ignores 0 leaves 7 and one that
        // takes it leaves 0.
        ASSERT_TRUE(p.Set(key, 0));
        EXPECT_EQ(*p.Get(key), zeroKept.count(key) ? 7 : 0);
    }
}

TEST_F(PreferencesTest, TypedSettersFollowTheSameRules) {
    auto& p = Preferences::Instance();
    p.Set_upgrade_time_seconds_profit(0);
    EXPECT_EQ(p.upgrade_time_seconds_profit, 30);
    p.Set_vip_bonus(0);
    EXPECT_EQ(p.vip_bonus, 0);
    p.Set_rewarded_count(3);
    p.Set_rewarded_count(0);
    EXPECT_EQ(p.rewarded_count, 3);
    EXPECT_FALSE(Persisted("rewarded_count"));

    p.Set_launch_date("12/23/2026 3:12:47 AM");
    p.Set_isOneTimeDataSet(1);
    // A saving setter writes every setting, the unsaved launch date and count included.
    EXPECT_EQ(_store.Persisted().at("isOneTimeDataSet").i, 1);
    EXPECT_EQ(_store.Persisted().at("launch_date").s, "12/23/2026 3:12:47 AM");
    EXPECT_EQ(_store.Persisted().at("rewarded_count").i, 3);
}

TEST_F(PreferencesTest, SaveWritesEveryKeyWithItsKind) {
    auto& p = Preferences::Instance();
    p.Set_bonus_vip_average_upg_factor(2.5f);
    p.Save();
    auto saved = _store.Persisted();
    // Equal counts, together with the lookup by at() below, which throws on an absent key, mean
    // that no key is missing and none is extra.
    EXPECT_EQ(saved.size(), Preferences::Settings().size());
    for (const auto& info : Preferences::Settings())
        EXPECT_EQ(saved.at(std::string(info.key)).type, info.kind) << info.key;
    EXPECT_EQ(saved.at("bonus_vip_average_upg_factor").f, 2.5f);
    EXPECT_EQ(saved.at("dailyRewardOrder").s, "3,5,2,1,4,0,6");

    // Dropping the instance forces a load, so 2.5 has to come from the store and not from the old
    // object's field.
    Preferences::ResetInstanceForTests();
    EXPECT_EQ(Preferences::Instance().bonus_vip_average_upg_factor, 2.5f);
}

TEST_F(PreferencesTest, ResetClearsTheWholeStoreAndReloadsDefaults) {
    // This key is written straight to the store, not through Preferences. Reset removes it too, so
    // it must not be called where such values should survive.
    _store.SetInt("TotalDiamonds", 40);
    auto& p = Preferences::Instance();
    p.Set_vip_time_frequency(5);
    // This is a saving setter, so the unsaved 5 above reaches the store with it and Reset has
    // persisted data to clear.
    p.Set_gdpr_accepted(1);
    p.Reset();
    EXPECT_EQ(p.vip_time_frequency, 60);
    EXPECT_EQ(p.gdpr_accepted, 0);
    EXPECT_TRUE(_store.Persisted().empty());
    EXPECT_FALSE(_store.HasKey("TotalDiamonds"));
    // One load came from Instance and one from Reset, which refills the same object, so the
    // reference p can still be used.
    EXPECT_EQ(Count("LoadPref"), 2);
}

TEST_F(PreferencesTest, AccessByKeyName) {
    auto& p = Preferences::Instance();
    EXPECT_EQ(*p.Get("vip_time_frequency"), 60);
    EXPECT_EQ(*p.Get("dailyRewardOrder"), "3,5,2,1,4,0,6");
    p.Set_offline_max_limit_hours(0.1f);
    // 0.1f widened to double is about 0.10000000149, which is not equal to 0.1, so Get has to
    // return the short decimal value of the float.
    EXPECT_EQ(*p.Get("offline_max_limit_hours"), 0.1);
    EXPECT_FALSE(p.Get("no_such_key"));
    EXPECT_FALSE(p.Get("Vip_bonus"));

    // A number may cross kinds when it fits: 2 goes into a float and 3.0 is a whole int, while 2.5
    // for an int is refused below.
    EXPECT_TRUE(p.Set("offline_per_min_factor", 2));
    EXPECT_EQ(p.offline_per_min_factor, 2.0f);
    EXPECT_TRUE(p.Set("vip_bonus", 3.0));
    EXPECT_EQ(p.vip_bonus, 3);
    EXPECT_TRUE(p.Set("rate_date", "x"));
    EXPECT_EQ(p.rate_date, "x");

    // Unknown keys and wrong kinds change nothing.
    EXPECT_FALSE(p.Set("no_such_key", 1));
    EXPECT_FALSE(p.Set("vip_bonus", 2.5));
    EXPECT_FALSE(p.Set("vip_bonus", "4"));
    // 4294967296 is 2^32 and would turn into 0 if it were cut to 32 bits, so it must be refused
    // rather than narrowed.
    EXPECT_FALSE(p.Set("vip_bonus", 4294967296LL));
    EXPECT_FALSE(p.Set("vip_bonus", nullptr));
    EXPECT_FALSE(p.Set("rate_date", 5));
    // A float ends near 3.4e38, so 1e300 has no finite float value.
    EXPECT_FALSE(p.Set("offline_per_min_factor", 1e300));
    // SetFloat and SetInt are stricter than Set: the kind must match, even for a whole 1.0.
    EXPECT_FALSE(p.SetFloat("vip_bonus", 1.0f));
    EXPECT_FALSE(p.SetInt("offline_per_min_factor", 1));
    EXPECT_EQ(p.vip_bonus, 3);
    EXPECT_EQ(p.rate_date, "x");
    EXPECT_EQ(p.offline_per_min_factor, 2.0f);
}

}  // namespace
}  // namespace strata
