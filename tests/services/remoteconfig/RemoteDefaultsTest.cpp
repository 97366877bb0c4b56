// The remote step as the game runs it: the preferences hand their remote settings to the
// service as defaults, and what comes back is parsed by kind and written through the setters.
#include <gtest/gtest.h>

#include "engine/text/Culture.h"
#include "game/economy/Preferences.h"
#include "services/remoteconfig/LocalRemoteConfig.h"

namespace strata {
namespace {

RemoteDefaults DefaultsFrom(const Preferences& prefs) {
    RemoteDefaults defaults;
    for (const auto& info : Preferences::RemoteSettings()) {
        auto value = *prefs.Get(info.key);
        if (info.kind == PrefType::Float) defaults[std::string(info.key)] = value.get<double>();
        else defaults[std::string(info.key)] = value.get<std::int64_t>();
    }
    return defaults;
}

// Applies every remote value in order; a text that does not parse ends the pass there.
void ApplyAll(Preferences& prefs, const RemoteConfigService& service) {
    for (const auto& info : Preferences::RemoteSettings()) {
        auto text = service.GetValue(std::string(info.key));
        if (info.kind == PrefType::Float) {
            auto value = Culture::ParseFloat(text);
            if (!value) return;
            prefs.SetFloat(info.key, *value);
        } else {
            auto value = Culture::ParseInt(text);
            if (!value) return;
            prefs.SetInt(info.key, *value);
        }
    }
}

class RemoteDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::SetStore(&_store);
        Preferences::ResetInstanceForTests();
    }
    void TearDown() override {
        Preferences::ResetInstanceForTests();
        Prefs::SetStore(nullptr);
        Culture::SetCurrent(CultureInfo::EnUs());
    }
    MemoryStore _store;
};

TEST_F(RemoteDefaultsTest, FailOverOnFirstLaunchLeavesEverySettingUnchanged) {
    for (const char* separator : {".", ","}) {
        SCOPED_TRACE(separator);
        Culture::SetDecimalSeparator(separator);
        auto& prefs = Preferences::Instance();
        prefs.Set_bonus_vip_average_upg_factor(0.1f);
        std::vector<nlohmann::json> before;
        for (const auto& info : Preferences::RemoteSettings()) before.push_back(*prefs.Get(info.key));

        LocalRemoteConfig service;
        service.SetDefaults(DefaultsFrom(prefs));
        service.FetchAsync({}, nullptr);
        ASSERT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Failure);
        ApplyAll(prefs, service);

        std::size_t i = 0;
        for (const auto& info : Preferences::RemoteSettings()) EXPECT_EQ(*prefs.Get(info.key), before[i++]) << info.key;
        EXPECT_EQ(prefs.bonus_vip_average_upg_factor, 0.1f);
    }
}

TEST_F(RemoteDefaultsTest, BadTextStopsThePassAtItsKey) {
    auto& prefs = Preferences::Instance();
    LocalRemoteConfigOptions options;
    options.script = RemoteConfigScript{FetchTaskStatus::Completed,
                                        ScriptedFetchStatus::Success,
                                        {{"upgrade_time_seconds_profit", "0"},
                                         {"vip_bonus", "0"},
                                         {"rating_display_1", "75"},
                                         {"bonus_vip_average_upg_factor", "lots"},
                                         {"vip_time_frequency", "5"}},
                                        0.0};
    prefs.Set_vip_bonus(2);
    LocalRemoteConfig service(options);
    service.SetDefaults(DefaultsFrom(prefs));
    service.FetchAsync({}, nullptr);
    ASSERT_TRUE(service.Activate());
    ApplyAll(prefs, service);
    EXPECT_EQ(prefs.rating_display_1, 75);
    EXPECT_EQ(prefs.vip_bonus, 0);
    EXPECT_EQ(prefs.bonus_vip_average_upg_factor, 3.0f);
    EXPECT_EQ(prefs.vip_time_frequency, 60);
    EXPECT_EQ(prefs.upgrade_time_seconds_profit, 30);
}

}  // namespace
}  // namespace strata
