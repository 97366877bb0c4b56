#pragma once
// The game's settings as the driver reaches them (the `Preferences` root of a path, its three
// operations), filled in by the app that knows the game: the protocol itself reads the game only
// through the engine's reflection and never includes it.
#include "engine/store/KeyValueStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace strata {

class GameSettings {
public:
    virtual ~GameSettings() = default;

    // Every setting's key, in the game's own order.
    virtual std::vector<std::string> Keys() const = 0;
    // The kind of value a setting holds; nullopt for a key that is no setting.
    virtual std::optional<PrefType> KindOf(std::string_view key) const = 0;
    // The value in force (an int, a number or a text); nullopt for an unknown key.
    virtual std::optional<nlohmann::json> Get(std::string_view key) const = 0;
    // Writes through the game's own rules; false, and nothing changes, for a value it refuses.
    virtual bool Set(std::string_view key, const nlohmann::json& value) = 0;
    virtual void Save() = 0;
    virtual void Load() = 0;
    virtual void Reset() = 0;
};

}  // namespace strata
