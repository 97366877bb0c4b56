#pragma once
// The player's statistics: what the game has paid and done over its whole life, kept in the
// save. Money earned counts every rise of the money total (trips, rewards, offline pay), minute
// by minute of play, so the page can show the best minute and the last hour. The rest is heard
// from the game's events (EventManagerScript) as it happens and added up at this component's
// turn in the frame, so the figures move once a frame, as the page and the save see them.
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
#include <functional>
#include <map>
#include <string>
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
    // What the events said since the last Update.
    struct Heard {
        long long trips = 0, gemsSpent = 0, videos = 0, layers = 0;
        double awaySeconds = 0.0;
        bool worldEnded = false;
    };

    void MoneyChanged();
    void Follow();
    void Listen();
    template <class... Args, class Handler>
    void Hear(GameEvent<Args...>& event, Handler handler);
    void StopListening();

    MoneyUpdatedEvent::HandlerId _moneyHandler = 0;
    std::vector<std::function<void()>> _stopListening;
    double _minuteSeconds = 0.0;
    bool _following = false;
    Money _lastMoney{0.0};
    int _lastGems = 0;
    Heard _heard;
    bool _worldCounted = false;
    // The stored text of each minute's amount, by the amount's exact bits: the autosave writes
    // the hour's sixty minutes every few seconds and all but the last are the same as before.
    mutable std::map<std::pair<std::uint64_t, MoneyPrefix>, std::string> _minuteTexts;
};

}  // namespace strata
