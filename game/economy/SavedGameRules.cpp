/*
 * Builds the rule set that tells which kind and which values each saved-game key may hold. Build
 * registers single keys and per-layer families, each with a kind and, for most, a check that
 * answers nothing for a good value or a text saying what is wrong. Rules constructs the set on
 * first use and hands out the same one from then on.
 */
#include "game/economy/SavedGameRules.h"

#include "game/economy/Money.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace strata {

namespace {

// An amount's JSON text, or the empty text of no amount; never a NaN, an infinity or a debt.
std::optional<std::string> AmountProblem(const PrefValue& value) {
    // An empty text means no amount and passes; it would not parse as JSON.
    if (value.s.empty()) return std::nullopt;
    // The last argument turns exceptions off, so malformed text gives a discarded value and ends
    // in the message below.
    const auto j = nlohmann::json::parse(value.s, nullptr, false);
    const std::optional<Money> money = j.is_discarded() ? std::nullopt : Money::FromJson(j);
    if (!money) return std::string("must be an amount of money such as {\"value\":1.5,\"moneyPrefix\":1}");
    // Needed after a successful conversion too, since a Money may still hold a NaN, an infinity or
    // a negative value. Zero is accepted.
    if (!std::isfinite(money->value) || money->value < 0.0)
        return std::string("must be an amount of money that is finite and not below 0");
    return std::nullopt;
}

SaveRules Build() {
    constexpr double kIntMax = std::numeric_limits<std::int32_t>::max();
    // Upper bound for the float keys. The lower bound of the TimeToUpgrade keys,
    // numeric_limits<float>::min(), is the smallest positive normal float, about 1.18e-38, not the
    // most negative one, so it shuts out zero and everything below.
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    SaveRules rules;
    for (const char* key : {"TotalMoney", "DefaultMoney__", "EmployeeCurrentEarningAmount",
                            "EmployeeEarningUpgradeAmount", "EmployeeSpeedUpgradeAmount", "EmployeeCountUpgradeAmount"})
        rules.Key(key, PrefType::String, AmountProblem);
    for (const char* key : {"TotalDiamonds", "CurrentWorldIndex", "TotalEmployeesUnlocked"})
        rules.Key(key, PrefType::Int, SaveRules::Between(0, kIntMax));
    for (const char* key :
         {"IsFirstTimeStart", "IsBoostEnable", "IsEarningBoostEnable", "ShowOfflineEarningAfterVideoAdd"})
        rules.Key(key, PrefType::Int, SaveRules::Flag());
    // No check is given, so only the kind is laid down.
    rules.Key("Booster_permanent_state", PrefType::Int);
    rules.Key("EmployeeCurrentSpeed", PrefType::Float, SaveRules::Between(0, kFloatMax));
    for (const char* type : {"SpeedIndex", "CountIndex", "EarningIndex"})
        rules.Key(std::string("MultiplyFactor") + type, PrefType::Int, SaveRules::Between(0, kIntMax));
    // A divisor at or below zero makes every later price infinite.
    for (const char* type : {"timeToUpdateCountFactor", "timeToUpdateEarningFactor", "timeToUpdateSpeedFactor"})
        rules.Key(std::string("TimeToUpgrade") + type, PrefType::Float,
                  SaveRules::Between(std::numeric_limits<float>::min(), kFloatMax));
    // Families rather than single keys, because the game keeps one such value for each layer.
    rules.Family("LastWorkingIndex", PrefType::Int, SaveRules::Between(0, kIntMax));
    rules.Family("IsLayerUnlocked", PrefType::Int, SaveRules::Flag());
    // The player's comforts: how numbers read on screen, the text size and reduced motion, the
    // first session's hints done, the statistics.
    rules.Key("NumberNotation", PrefType::Int, SaveRules::Between(0, 2));
    // A list of exact sizes rather than a range: 125 passes, 110 is refused.
    rules.Key("TextSize", PrefType::Int, [](const PrefValue& value) -> std::optional<std::string> {
        if (value.i == 100 || value.i == 125 || value.i == 150) return std::nullopt;
        return std::string("must be 100, 125 or 150");
    });
    rules.Key("ReducedMotion", PrefType::Int, SaveRules::Flag());
    for (const char* key : {"HintFirstUpgradeDone", "HintTapMineDone"})
        rules.Key(key, PrefType::Int, SaveRules::Flag());
    for (const char* key : {"StatsMoneyEarned", "StatsBestIncomePerMinute"})
        rules.Key(key, PrefType::String, AmountProblem);
    for (const char* key : {"StatsPlaySeconds", "StatsAwayPaidSeconds", "StatsMinuteSeconds"})
        rules.Key(key, PrefType::Float, SaveRules::Between(0, kFloatMax));
    for (const char* key : {"StatsTrips", "StatsLayersCompleted", "StatsWorldsCompleted", "StatsVideosWatched",
                            "StatsGemsEarned", "StatsGemsSpent"})
        rules.Key(key, PrefType::Int, SaveRules::Between(0, kIntMax));
    // Must be a text, but its content is not checked here.
    rules.Key("StatsIncomeLastHour", PrefType::String);
    return rules;
}

}  // namespace

const SaveRules& SavedGameRules::Rules() {
    static const SaveRules rules = Build();
    return rules;
}

}  // namespace strata
