#pragma once
// The player's statistics: what the game has paid and done over its whole life, kept in the
// save. Money earned counts every rise of the money total (trips, rewards, offline pay), minute
// by minute of play, so the page can show the best minute and the last hour.
//
// Saved keys (written whenever the game saves):
//   StatsMoneyEarned          text   an amount of money (JSON), all money earned
//   StatsPlaySeconds          float  seconds of play on the gameplay screen
//   StatsAwayPaidSeconds      float  seconds away that offline earnings paid for
//   StatsTrips                int    miner trips paid
//   StatsLayersCompleted      int
//   StatsWorldsCompleted      int
//   StatsVideosWatched        int    rewarded videos watched to the end
//   StatsGemsEarned           int
//   StatsGemsSpent            int
//   StatsBestIncomePerMinute  text   an amount of money (JSON)
//   StatsIncomeLastHour       text   a JSON array of amounts, one a minute of play, oldest first,
//                                    the current minute last (at most 60)
//   StatsMinuteSeconds        float  seconds of play into the current minute
#include "engine/core/Component.h"
#include "game/economy/EventManagerScript.h"
#include "game/economy/Money.h"

#include <cstdint>
#include <string>
#include <map>
#include <utility>
#include <vector>

namespace strata {

class PlayStatistics : public Component {
public:
    inline static PlayStatistics* Instance = nullptr;
    static constexpr int kMinutes = 60;

    Money moneyEarned{0.0};
    double playSeconds = 0.0;
    double awayPaidSeconds = 0.0;
    long long trips = 0;
    long long layersCompleted = 0;
    long long worldsCompleted = 0;
    long long videosWatched = 0;
    long long gemsEarned = 0;
    long long gemsSpent = 0;
    Money bestIncomePerMinute{0.0};
    std::vector<Money> incomeLastHour;  // oldest first, the current minute last

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnSaveState() override;

    // Reads the saved statistics (a missing or damaged key starts from zero, with a log line).
    void Load();
    // Writes them to the store; the game's next save makes them durable.
    void Store() const;
    // Play time passing: minutes of the graph roll on with it.
    void AddPlayTime(double seconds);

    static void Reflect();

private:
    void MoneyChanged();
    void Follow();

    MoneyUpdatedEvent::HandlerId _moneyHandler = 0;
    double _minuteSeconds = 0.0;
    bool _following = false;
    Money _lastMoney{0.0};
    long long _lastTrips = 0, _lastDebited = 0, _lastVideos = 0;
    int _lastGems = 0, _lastMoments = 0;
    double _lastAway = 0.0;
    bool _worldCounted = false;
    // The stored text of each minute's amount, by the amount's exact bits: the autosave writes
    // the hour's sixty minutes every few seconds and all but the last are the same as before.
    mutable std::map<std::pair<std::uint64_t, MoneyPrefix>, std::string> _minuteTexts;
};

}  // namespace strata
