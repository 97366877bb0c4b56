/*
 * Keeps lifetime totals and an hour of per-minute income, loading them on Awake and writing them
 * back when the component is disabled or the game pauses, loses focus, quits or saves. Money is
 * counted in its change event, against the last total seen. Other events only add to a pending
 * tally, which Update folds into the totals once a frame, together with play time and gems.
 * Counting needs a baseline from GameManager, so Follow must have succeeded before amounts are
 * compared.
 */
#include "game/ui/PlayStatistics.h"

#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/store/KeyValueStore.h"
#include "game/economy/GameManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace strata {

namespace {

constexpr const char* kMoneyEarned = "StatsMoneyEarned";
constexpr const char* kPlaySeconds = "StatsPlaySeconds";
constexpr const char* kAwayPaid = "StatsAwayPaidSeconds";
constexpr const char* kTrips = "StatsTrips";
constexpr const char* kLayers = "StatsLayersCompleted";
constexpr const char* kWorlds = "StatsWorldsCompleted";
constexpr const char* kVideos = "StatsVideosWatched";
constexpr const char* kGemsEarned = "StatsGemsEarned";
constexpr const char* kGemsSpent = "StatsGemsSpent";
constexpr const char* kBest = "StatsBestIncomePerMinute";
constexpr const char* kLastHour = "StatsIncomeLastHour";
constexpr const char* kMinuteSeconds = "StatsMinuteSeconds";

// A saved amount: finite and not below zero, or zero with a log line.
Money LoadAmount(const char* key) {
    // A missing key is the normal first run, so it gives zero without a warning.
    if (!Prefs::HasKey(key)) return Money(0.0);
    const std::optional<Money> m = Money::FromJsonText(Prefs::GetString(key));
    if (m && std::isfinite(m->value) && m->value >= 0.0) return *m;
    Debug::LogWarning(std::string("Statistics: \"") + key + "\" holds no amount of money; counting from 0");
    return Money(0.0);
}

long long LoadCount(const char* key) {
    const std::int32_t v = Prefs::GetInt(key, 0);
    if (v >= 0) return v;
    Debug::LogWarning(std::string("Statistics: \"") + key + "\" is below 0; counting from 0");
    return 0;
}

double LoadSeconds(const char* key) {
    const float v = Prefs::GetFloat(key, 0.0f);
    if (std::isfinite(v) && v >= 0.0f) return v;
    Debug::LogWarning(std::string("Statistics: \"") + key + "\" is no length of time; counting from 0");
    return 0.0;
}

// The counters are 64 bits wide but the store takes 32, so 3,000,000,000 is written as
// 2,147,483,647 instead of wrapping to a negative number that LoadCount would reject.
std::int32_t Clamped(long long v) {
    return static_cast<std::int32_t>(std::clamp<long long>(v, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void PlayStatistics::Awake() {
    // The first component to wake keeps the slot; OnDestroy clears it only if it is the holder, so
    // a second one going away leaves the first in place.
    if (!Instance) Instance = this;
    Load();
    Listen();
}

void PlayStatistics::OnDestroy() {
    // The handlers capture this, so they must be gone before the component is.
    StopListening();
    if (Instance == this) Instance = nullptr;
}

void PlayStatistics::Load() {
    moneyEarned = LoadAmount(kMoneyEarned);
    bestIncomePerMinute = LoadAmount(kBest);
    playSeconds = LoadSeconds(kPlaySeconds);
    awayPaidSeconds = LoadSeconds(kAwayPaid);
    // Capped so that a huge saved value can't make AddPlayTime roll thousands of minutes: 6000
    // loads as 60 and rolls one minute, not a hundred.
    _minuteSeconds = std::min(LoadSeconds(kMinuteSeconds), 60.0);
    trips = LoadCount(kTrips);
    layersCompleted = LoadCount(kLayers);
    worldsCompleted = LoadCount(kWorlds);
    videosWatched = LoadCount(kVideos);
    gemsEarned = LoadCount(kGemsEarned);
    gemsSpent = LoadCount(kGemsSpent);
    incomeLastHour.clear();
    if (Prefs::HasKey(kLastHour)) {
        // With exceptions turned off, unreadable text yields a discarded value, which is not an
        // array and so counts as bad.
        const auto list = nlohmann::json::parse(Prefs::GetString(kLastHour), nullptr, false);
        bool bad = !list.is_array();
        if (!bad)
            for (const auto& entry : list) {
                const std::optional<Money> m = Money::FromJson(entry);
                if (!m || !std::isfinite(m->value) || m->value < 0.0) {
                    // One bad entry drops the whole list, since leaving a gap would shift the
                    // other minutes.
                    bad = true;
                    break;
                }
                incomeLastHour.push_back(*m);
            }
        if (bad) {
            Debug::LogWarning("Statistics: \"StatsIncomeLastHour\" is no list of amounts; the graph starts empty");
            incomeLastHour.clear();
        }
        // Keeps the newest entries: of 75 saved minutes, the oldest 15 go.
        if (incomeLastHour.size() > static_cast<std::size_t>(kMinutes))
            incomeLastHour.erase(incomeLastHour.begin(), incomeLastHour.end() - kMinutes);
    }
    // MoneyChanged adds to back(), so the list must never be empty.
    if (incomeLastHour.empty()) incomeLastHour.push_back(Money(0.0));
}

// Const for its callers, yet it fills the mutable text cache. That cache is emptied once it holds
// more than 240 texts, so a long session can't grow it without end.
void PlayStatistics::Store() const {
    Prefs::SetString(kMoneyEarned, moneyEarned.ToJsonText());
    Prefs::SetString(kBest, bestIncomePerMinute.ToJsonText());
    Prefs::SetFloat(kPlaySeconds, static_cast<float>(playSeconds));
    Prefs::SetFloat(kAwayPaid, static_cast<float>(awayPaidSeconds));
    Prefs::SetFloat(kMinuteSeconds, static_cast<float>(_minuteSeconds));
    Prefs::SetInt(kTrips, Clamped(trips));
    Prefs::SetInt(kLayers, Clamped(layersCompleted));
    Prefs::SetInt(kWorlds, Clamped(worldsCompleted));
    Prefs::SetInt(kVideos, Clamped(videosWatched));
    Prefs::SetInt(kGemsEarned, Clamped(gemsEarned));
    Prefs::SetInt(kGemsSpent, Clamped(gemsSpent));
    // The text of a JSON array of the minutes' amounts, each as the store's JSON writes it.
    if (_minuteTexts.size() > 4 * static_cast<std::size_t>(kMinutes)) _minuteTexts.clear();
    std::string list = "[";
    for (const Money& m : incomeLastHour) {
        if (list.size() > 1) list += ',';
        std::uint64_t bits = 0;  // the web build's library has no std::bit_cast
        std::memcpy(&bits, &m.value, sizeof bits);
        // A new key creates an empty string, which marks the text as still to be made.
        std::string& text = _minuteTexts[{bits, m.moneyPrefix}];
        if (text.empty()) text = nlohmann::json::parse(m.ToJsonText()).dump();
        list += text;
    }
    list += ']';
    Prefs::SetString(kLastHour, list);
}

// If GameManager is not there yet, this does nothing and Update tries again.
void PlayStatistics::Start() { Follow(); }

// For the component's whole life, disabled or not: what happens while it is off is counted when
// it is back, and nothing before it follows the game.
void PlayStatistics::Listen() {
    using E = EventManagerScript;
    Hear(E::OnTripPaid, [this] {
        if (_following) ++_heard.trips;
    });
    Hear(E::OnGemsSpent, [this](int gems) {
        if (_following) _heard.gemsSpent += gems;
    });
    Hear(E::OnVideoWatched, [this] {
        if (_following) ++_heard.videos;
    });
    Hear(E::OnAwayPaid, [this](double seconds) {
        if (_following) _heard.awaySeconds += seconds;
    });
    Hear(E::OnLayerMomentShown, [this](int) {
        if (_following) ++_heard.layers;
    });
    // Not tied to _following, so a request that comes before the baseline is still counted at the
    // next Update.
    Hear(E::OnNextWorldPanelAskedFor, [this] { _heard.worldEnded = true; });
}

template <class... Args, class Handler>
void PlayStatistics::Hear(GameEvent<Args...>& event, Handler handler) {
    // The event is held by reference in the stored remover, so it must outlive this subscription.
    const auto id = event.Add(std::move(handler));
    _stopListening.push_back([&event, id] { event.Remove(id); });
}

void PlayStatistics::StopListening() {
    for (const auto& stop : _stopListening) stop();
    _stopListening.clear();
}

// What the game does is counted from here on.
void PlayStatistics::Follow() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    _following = true;
    // What the player already holds is the baseline: a game that starts with 500 has earned
    // nothing yet.
    _lastMoney = gm->totalMoney;
    _lastGems = gm->totalDiamonds;
}

void PlayStatistics::OnEnable() {
    // An id of 0 means not subscribed; the test prevents a second handler, which OnDisable could
    // not remove.
    if (!_moneyHandler) _moneyHandler = EventManagerScript::OnMoneyUpdated.Add([this] { MoneyChanged(); });
}

void PlayStatistics::OnDisable() {
    if (_moneyHandler) EventManagerScript::OnMoneyUpdated.Remove(_moneyHandler);
    _moneyHandler = 0;
    // Update stops while the component is disabled, so the figures are stored as they stand.
    Store();
}

void PlayStatistics::MoneyChanged() {
    const GameManager* gm = GameManager::Instance;
    if (!gm || !_following) return;
    const Money now = gm->totalMoney;
    // A rise is money earned; a fall is a purchase.
    if (now > _lastMoney) {
        // A rise from 100 to 130 adds 30 to both the lifetime total and the current minute.
        const Money earned = now - _lastMoney;
        moneyEarned = moneyEarned + earned;
        Money& minute = incomeLastHour.back();
        minute = minute + earned;
        if (minute > bestIncomePerMinute) bestIncomePerMinute = minute;
    }
    // Moves on falls too: after a purchase takes 130 to 90, a rise to 100 counts as 10 earned.
    _lastMoney = now;
}

void PlayStatistics::AddPlayTime(double seconds) {
    // Written as a negated test so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0.0)) return;
    playSeconds += seconds;
    _minuteSeconds += seconds;
    // Loops because one long step can span several minutes: 50 seconds in hand plus 130 makes 180,
    // which opens three new minutes and leaves 0.
    while (_minuteSeconds >= 60.0) {
        _minuteSeconds -= 60.0;
        incomeLastHour.push_back(Money(0.0));
        if (incomeLastHour.size() > static_cast<std::size_t>(kMinutes)) incomeLastHour.erase(incomeLastHour.begin());
    }
}

void PlayStatistics::Update() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    if (!_following) Follow();
    // Unscaled time, so slowing or stopping the game's time scale does not change the play time.
    AddPlayTime(Time::unscaledDeltaTime());

    // Takes the tally and leaves an empty one, so each event is counted once. Without a
    // GameManager the early return leaves it waiting.
    const Heard heard = std::exchange(_heard, Heard{});
    trips += heard.trips;
    videosWatched += heard.videos;
    awayPaidSeconds += heard.awaySeconds;
    layersCompleted += heard.layers;

    // Gems spent are counted where they are taken; what else changed the total was earned. The
    // total is the gem counter's, which counts up over a moment: read here, it needs no event.
    const long long earned = static_cast<long long>(gm->totalDiamonds) - _lastGems + heard.gemsSpent;
    // Worked example for the line above: 20 gems last frame, 25 now and 10 spent gives 25 - 20 +
    // 10 = 15 earned.
    gemsSpent += heard.gemsSpent;
    // A total that fell by more than the spending heard gives a negative figure, which is ignored
    // so that gemsEarned never drops.
    if (earned > 0) gemsEarned += earned;
    _lastGems = gm->totalDiamonds;

    // A world is complete once its panel is asked for (at once or once the open panels close).
    if (heard.worldEnded && !_worldCounted) {
        ++worldsCompleted;
        // Stays set for the life of this component, so asking for the panel again does not count
        // the world twice.
        _worldCounted = true;
    }
}

void PlayStatistics::OnApplicationPause(bool paused) {
    // Only the way out matters; coming back has nothing new to store.
    if (paused) Store();
}

void PlayStatistics::OnApplicationFocus(bool focused) {
    if (!focused) Store();
}

void PlayStatistics::OnApplicationQuit() { Store(); }
void PlayStatistics::OnSaveState() { Store(); }

void PlayStatistics::Reflect() {
    Registrar<PlayStatistics>("PlayStatistics")
        .Field("moneyEarned", &PlayStatistics::moneyEarned)
        .Field("playSeconds", &PlayStatistics::playSeconds)
        .Field("awayPaidSeconds", &PlayStatistics::awayPaidSeconds)
        .Field("trips", &PlayStatistics::trips)
        .Field("layersCompleted", &PlayStatistics::layersCompleted)
        .Field("worldsCompleted", &PlayStatistics::worldsCompleted)
        .Field("videosWatched", &PlayStatistics::videosWatched)
        .Field("gemsEarned", &PlayStatistics::gemsEarned)
        .Field("gemsSpent", &PlayStatistics::gemsSpent)
        .Field("bestIncomePerMinute", &PlayStatistics::bestIncomePerMinute)
        .Field("incomeLastHour", &PlayStatistics::incomeLastHour)
        .Field("_minuteSeconds", &PlayStatistics::_minuteSeconds)
        .Operation("Store", &PlayStatistics::Store)
        .Operation("AddPlayTime", &PlayStatistics::AddPlayTime);
}

}  // namespace strata
