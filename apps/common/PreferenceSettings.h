#pragma once
// The game's Preferences behind the driver's settings hook. Stateless: every call goes to the
// process-wide Preferences object as it is at that moment, so a relaunch's fresh object is the
// one a later path reaches.
#include "automation/GameSettings.h"

namespace strata {

class PreferenceSettings final : public GameSettings {
public:
    std::vector<std::string> Keys() const override;
    std::optional<PrefType> KindOf(std::string_view key) const override;
    std::optional<nlohmann::json> Get(std::string_view key) const override;
    bool Set(std::string_view key, const nlohmann::json& value) override;
    void Save() override;
    void Load() override;
    void Reset() override;
};

}  // namespace strata
