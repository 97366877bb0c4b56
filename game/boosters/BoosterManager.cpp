/*
 * Sells speed boosters and instant cash for gems, and keeps the running factors, each with its own
 * countdown. A purchase passes the table and price checks, then ActivateNewBooster merges or adds
 * a countdown and hands the combined factor to the economy; DeActiveBooster takes a factor out
 * again. _running and currentBoosterSpeed must change together, because the sum is kept by hand
 * and not recomputed. The set is written to Prefs on pause, quit, disable and state saves; Start
 * rebuilds it, and UpdateBoosterOnStart passes the restored sum on after a short delay.
 */
#include "game/boosters/BoosterManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/FloatChars.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AnalyticEvents.h"
#include "game/boosters/BoosterEvents.h"
#include "game/boosters/SpeedBoosterTimer.h"
#include "game/economy/GameManager.h"
#include "game/mine/ParticleManager.h"
#include "game/ui/GamePlayGui.h"
#include "game/ui/NumberNotation.h"

#include <charconv>
#include <cmath>

namespace strata {

// Saved keys of the running set (each countdown keeps its own, see SpeedBoosterTimer):
//   TotalActivatedBooster   int   number of running factors at the last save; 0: nothing to restore
//   ActivatedBoosterSpeed   text  the running factors joined with "," in map order ("2,3")
//   ActivatedBoosterCount   text  their counts in the same order ("1,2")
namespace {

constexpr const char* kTotalActivatedBooster = "TotalActivatedBooster";
constexpr const char* kActivatedBoosterSpeed = "ActivatedBoosterSpeed";
constexpr const char* kActivatedBoosterCount = "ActivatedBoosterCount";

// 2 -> "2", 2.5 -> "2.5": the factor as the strip shows it.
std::string Shortest(float value) {
    // Infinity equals its own floor, so isfinite has to keep it out of the cast; the 1e9 bound
    // keeps the value well inside long long.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e9f)
        return std::to_string(static_cast<long long>(value));
    char buffer[32];
    auto [end, ec] = FloatChars::Shortest(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// Empty parts are kept, so "2,,3" gives three parts and "" gives one. The speeds and counts are
// matched by position, and skipping an empty part would shift the later pairs.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        std::size_t comma = text.find(',', from);
        parts.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return parts;
}

// An entry that is not a whole number reads as 0.
int ParseEntry(const std::vector<std::string>& parts, std::size_t i) {
    // A list shorter than the saved total yields 0 here, which the restore then drops.
    if (i >= parts.size()) return 0;
    const std::string& s = parts[i];
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole entry must be consumed: "2x" parses as 2 but stops before the x, so it reads as 0.
    return ec == std::errc() && end == s.data() + s.size() ? value : 0;
}

std::string Join(const std::vector<int>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}

void OpenNotEnoughPanel() {
    if (GamePlayGui* gui = GamePlayGui::Instance) gui->ShowNotEnoughPanel();
}

// The shop tables are separate vectors that may differ in length, so callers test the index
// against each table they read.
bool InTable(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

}  // namespace

// ---- Life of the manager ----

void BoosterManager::Awake() { Instance = this; }

void BoosterManager::Start() {
    ActivateSavedBoosters();
    // The instant-cash labels are worked out from the earnings at this moment; Update does not
    // refresh them.
    UpdateTimeWrapsValues();
}

void BoosterManager::Update() {
    // This is the manager's own flag, not the economy's flag of the same name. After a restore it
    // stays false until UpdateBoosterOnStart has picked highestValueKey, so no text is written
    // before then.
    if (!isBoostEnable || !timerText) return;
    timerText->text = showTimeInHours ? GetMaxBoosterTime() : GetMaxBoosterTimeInMint();
}

// Whenever the game may be left the running set is made durable at once: a phone may end a
// paused game without another word.
void BoosterManager::OnDisable() {
    SaveActiveBoosters();
    Prefs::Save();
}

void BoosterManager::OnDestroy() {
    // Only the current holder clears the pointer; a manager whose Awake has since taken over
    // Instance stays reachable.
    if (Instance == this) Instance = nullptr;
}

void BoosterManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    SaveActiveBoosters();
    Prefs::Save();
}

void BoosterManager::OnApplicationQuit() {
    SaveActiveBoosters();
    Prefs::Save();
}

// Sets the keys only; unlike the pause and quit handlers it does not call Prefs::Save itself.
void BoosterManager::OnSaveState() { WriteActiveBoosters(true); }

// ---- Buying and stacking ----

void BoosterManager::OnBoosterButtonClick(int index) {
    if (!InTable(index, boosterGemsRequired.size())) return;
    // Checked before any gems are taken, so an item with a price but no time or factor costs
    // nothing.
    if (!InTable(index, boosterTime.size()) || !InTable(index, boosterFactor.size())) {
        Debug::LogWarning("Booster item " + std::to_string(index) +
                          " has no time or factor in the shop table; nothing bought");
        return;
    }
    GameManager* economy = GameManager::Instance;
    if (!economy) {
        Debug::LogWarning("No economy to pay booster item " + std::to_string(index) + " with; nothing bought");
        return;
    }
    int price = boosterGemsRequired[index];
    if (economy->totalDiamonds < price) {
        OpenNotEnoughPanel();
        Debug::Log("Not Enough Diamonds. You Need " + std::to_string(price) + " More Diamonds");
        return;
    }
    Debug::Log("Current Index " + std::to_string(index));
    economy->DetectDiamonds(price);
    // The table holds minutes while countdowns run in seconds: 30 becomes 1800.
    int seconds = boosterTime[index] * 60;
    Debug::Log("Current Booster Time " + std::to_string(seconds));
    ActivateNewBooster(boosterFactor[index], seconds);
    ShowBoosterPanel(index);
    ShowHeaderBoosterIcon(index);
    isBoostEnable = true;
    MoveStrip(kStripShown);
    // Has to follow ActivateNewBooster, since the text is read from the economy's boostFactor,
    // which gets the new sum there.
    ShowMultiplier();
    std::string placement = "x" + std::to_string(boosterFactor[index]);
    BoosterEvents::Send([&](AnalyticEvents& a) { a.Log_shopBoosters_getEvent(placement); });
}

void BoosterManager::ActivateNewBooster(int boosterSpeed, int boostTime) {
    GameManager* economy = GameManager::Instance;
    // The comparison is with the combined factor, not with a single entry. With 2 and 3 running
    // the sum is 5: buying 5 merges everything, buying 2 stacks on the running 2, and buying 4
    // adds a third entry. A lone 2 bought again also merges, which lengthens its time and leaves
    // the factor at 2.
    if (boosterSpeed == currentBoosterSpeed) {
        // The new factor equals everything running together: all of it becomes one countdown.
        int r = GetAllBoostersRemainingTime();
        // The old countdowns are gone and _running is empty at this point. With 600 s and 300 s
        // left, a new 1800 s booster gets 2700 s. The sum needs no change because the new factor
        // equals it.
        SpeedBoosterTimer* timer = NewCountdown(boosterSpeed);
        timer->maxTimeInSec = static_cast<float>(boostTime + r);
        timer->remainingTime = boostTime + r;
        _running.push_back({boosterSpeed, timer, 1});
        currentBoosterSpeed = boosterSpeed;
        GetKeyWithMaxValue();
        timer->StartBooster(false, boosterSpeed);
        if (economy) economy->UpdateBooster(currentBoosterSpeed);
    } else if (RunningBooster* same = Find(boosterSpeed)) {
        // The factor runs already: one countdown for both, and the factor counts once more.
        int r = same->timer ? same->timer->remainingTime : 0;
        // The time left was read first, as the old countdown is given up here. The pointer is then
        // cleared so that nothing reaches it while the replacement is being made.
        if (same->timer) same->timer->DestroyThisObject();
        same->timer = nullptr;
        SpeedBoosterTimer* timer = NewCountdown(boosterSpeed);
        timer->maxTimeInSec = static_cast<float>(boostTime + r);
        timer->remainingTime = boostTime + r;
        // Looked up again because `same` points into _running and would dangle if the vector had
        // changed while the countdown was created.
        same = Find(boosterSpeed);
        same->timer = timer;
        same->count += 1;
        timer->StartBooster(false, boosterSpeed);
        // The sum grows by the factor once more: with 2 and 3 running, another 2 makes it 7,
        // matching 2 x 2 + 3. DeActiveBooster relies on the count raised above to take the same
        // amount off.
        currentBoosterSpeed += boosterSpeed;
        GetKeyWithMaxValue();
        if (economy) economy->UpdateBooster(currentBoosterSpeed);
    } else {
        SpeedBoosterTimer* timer = NewCountdown(boosterSpeed);
        timer->maxTimeInSec = static_cast<float>(boostTime);
        timer->remainingTime = boostTime;
        _running.push_back({boosterSpeed, timer, 1});
        // A sum of 1 stands for "nothing runs" and is replaced, not added to: a first 2 gives 2,
        // and a 3 after it gives 5.
        currentBoosterSpeed = currentBoosterSpeed == 1 ? boosterSpeed : currentBoosterSpeed + boosterSpeed;
        GetKeyWithMaxValue();
        if (economy) economy->UpdateBooster(currentBoosterSpeed);
        timer->StartBooster(false, boosterSpeed);
    }
}

// Callers use the result without a null check, so every path has to produce a timer. The time is
// not set here: a purchase fills in maxTimeInSec and remainingTime before StartBooster(false,
// ...), while a restore sets neither and passes true.
SpeedBoosterTimer* BoosterManager::NewCountdown(int factor) {
    GameObject* go = Engine::Current().Instantiate(boosterSpeedBoosterTimer, transform);
    // A prefab that loads but carries no SpeedBoosterTimer counts as a failure too, and its clone
    // is removed below.
    SpeedBoosterTimer* timer = go ? go->GetComponent<SpeedBoosterTimer>() : nullptr;
    if (!timer) {
        // A template that cannot be loaded must not cost the player the booster they paid for.
        if (go) Engine::Current().DestroyImmediate(go);
        Debug::LogError("Booster countdown template '" + boosterSpeedBoosterTimer +
                        "' could not be made; the countdown is built without it");
        go = Engine::Current().CreateGameObject("BoosterTimer", transform);
        timer = go->AddComponent<SpeedBoosterTimer>();
    }
    go->name = "BoosterTimer-" + std::to_string(factor);
    return timer;
}

// The pointer refers to an element of _running and is valid only until an entry is added or
// erased.
BoosterManager::RunningBooster* BoosterManager::Find(int factor) {
    for (auto& r : _running)
        if (r.factor == factor) return &r;
    return nullptr;
}

// More than a getter: it gives up every countdown and empties _running, returning the seconds they
// had left in total. currentBoosterSpeed is left as it was, so the caller has to put a matching
// entry back, as the merge in ActivateNewBooster does.
int BoosterManager::GetAllBoostersRemainingTime() {
    int total = 0;
    for (auto& r : _running) {
        if (!r.timer) continue;
        total += r.timer->remainingTime;
        r.timer->DestroyThisObject();
    }
    _running.clear();
    return total;
}

void BoosterManager::GetKeyWithMaxValue() {
    const RunningBooster* best = nullptr;
    // Entries without a countdown are skipped, and >= lets the later entry win a tie.
    for (const auto& r : _running)
        if (r.timer && (!best || r.timer->remainingTime >= best->timer->remainingTime)) best = &r;
    if (!best) return;
    highestValueKey = best->factor;
    // Exactly 3600 s still uses the minutes form; 3601 s uses hours. The choice holds until the
    // next call, because Update only reads the flag.
    showTimeInHours = best->timer->remainingTime > 3600;
}

void BoosterManager::DeActiveBooster(int boosterSpeed) {
    RunningBooster* ending = Find(boosterSpeed);
    if (!ending) return;  // merged away already
    // Takes off everything this factor contributed: with 2 counted twice and 3 once the sum is 7,
    // and the end of 2 leaves 3. It must come before the erase, which invalidates `ending`.
    currentBoosterSpeed -= boosterSpeed * ending->count;
    std::erase_if(_running, [boosterSpeed](const RunningBooster& r) { return r.factor == boosterSpeed; });
    GameManager* economy = GameManager::Instance;
    if (!_running.empty()) {
        GetKeyWithMaxValue();
        if (economy) economy->UpdateBooster(currentBoosterSpeed);
        ShowMultiplier();
        return;
    }
    // The subtraction would leave 0 here; 1 is the value that ActivateNewBooster and
    // ActiveSavedBooster take as "nothing runs".
    currentBoosterSpeed = 1;
    if (economy) economy->HideBooster();
    isBoostEnable = false;
    MoveStrip(kStripHidden);
}

// Gives an empty string when the key matches no running countdown, as it does before the first
// booster.
std::string BoosterManager::GetMaxBoosterTime() const {
    for (const auto& r : _running)
        if (r.factor == highestValueKey && r.timer) return r.timer->GetRemainingTime();
    return {};
}

std::string BoosterManager::GetMaxBoosterTimeInMint() const {
    for (const auto& r : _running)
        if (r.factor == highestValueKey && r.timer) return r.timer->GetRemainingTimeInMint();
    return {};
}

// ---- Popup and strip ----

void BoosterManager::ShowBoosterPanel(int index) {
    // Without an icon for this index the earlier sprite stays, and the popup opens all the same.
    if (iconImage && InTable(index, boosterIcon.size())) iconImage->sprite = boosterIcon[index];
    if (boosterPanel) boosterPanel->SetActive(true);
}

void BoosterManager::ShowHeaderBoosterIcon(int index) {
    if (headerIconImage && InTable(index, headerBoosterIcon.size())) headerIconImage->sprite = headerBoosterIcon[index];
}

void BoosterManager::HideBoosterPanel() {
    if (boosterPanel) boosterPanel->SetActive(false);
}

void BoosterManager::MoveStrip(float localY) {
    if (!timerPanel) return;
    Transform* t = &timerPanel->transform;
    // Stops a move still under way, so that a strip sliding out does not compete with a purchase
    // that brings it back in.
    Tweens::Kill(t);
    // Starts from the current position so that only the height changes.
    Vector3 to = t->localPosition;
    to.y = localY;
    Tweens::LocalMove(t, to, kStripMoveSeconds)->SetEase(Ease::Linear);
}

void BoosterManager::ShowMultiplier() {
    if (!multiplierBoosterText) return;
    // The economy's factor is shown when there is an economy, and the manager's own sum only
    // without one.
    float factor = GameManager::Instance ? GameManager::Instance->boostFactor : static_cast<float>(currentBoosterSpeed);
    multiplierBoosterText->text = "x" + Shortest(factor);
}

// ---- Saving and restoring ----

int BoosterManager::TotalActivatedBooster() { return Prefs::GetInt(kTotalActivatedBooster, 0); }
void BoosterManager::TotalActivatedBooster(int value) { Prefs::SetInt(kTotalActivatedBooster, value); }

void BoosterManager::WriteActiveBoosters(bool quiet) {
    GameManager* economy = GameManager::Instance;
    // The economy's flag decides when there is one; the list itself is asked only in its absence.
    bool running = economy ? economy->isBoostEnable : !_running.empty();
    if (!running) {
        // Only the total is reset. The two text keys may keep old lists, which the restore never
        // reads while the total is 0.
        TotalActivatedBooster(0);
        if (!quiet) Debug::Log("save is running ");
        return;
    }
    std::vector<int> factors, counts;
    for (const auto& r : _running) {
        factors.push_back(r.factor);
        counts.push_back(r.count);
    }
    Prefs::SetString(kActivatedBoosterSpeed, Join(factors));
    Prefs::SetString(kActivatedBoosterCount, Join(counts));
    // Counts distinct factors, not purchases: 2 bought twice beside one 3 saves "2,3", "2,1" and a
    // total of 2.
    TotalActivatedBooster(static_cast<int>(_running.size()));
}

void BoosterManager::ActivateSavedBoosters() {
    GameManager* economy = GameManager::Instance;
    int n = TotalActivatedBooster();
    if (n <= 0) {
        isBoostEnable = false;
        MoveStrip(kStripHidden);
        // A speed factor that no booster backs would hold the miners' speed and block the tap boost.
        if (economy && economy->isBoostEnable) economy->HideBooster();
        Debug::Log("return only");
        return;
    }
    std::vector<std::string> speeds = Split(Prefs::GetString(kActivatedBoosterSpeed));
    std::vector<std::string> counts = Split(Prefs::GetString(kActivatedBoosterCount));
    for (int i = 0; i < n; ++i) {
        int factor = ParseEntry(speeds, static_cast<std::size_t>(i));
        int count = ParseEntry(counts, static_cast<std::size_t>(i));
        // A factor or count of 0 (an entry that is no whole number) would set the miners' speed
        // to nothing; a repeated factor would share one countdown's keys with another.
        if (factor <= 0 || count <= 0 || Find(factor)) {
            Debug::LogWarning("Saved booster " + std::to_string(i) + " (factor " + std::to_string(factor) + ", count " +
                              std::to_string(count) + ") is not usable and is dropped");
            continue;
        }
        ActiveSavedBooster(factor, count);
    }
    // Scheduled by name, so a rename of the method has to be repeated in this string. It is
    // scheduled even when every entry was dropped, so that UpdateBoosterOnStart can still call
    // HideBooster.
    Invoke("UpdateBoosterOnStart", kRestoreDelay);
}

void BoosterManager::ActiveSavedBooster(int boosterSpeed, int count) {
    SpeedBoosterTimer* timer = NewCountdown(boosterSpeed);
    _running.push_back({boosterSpeed, timer, count});
    // The idle value 1 counts as 0 before adding. Restoring 2 once and then 3 twice gives 0 + 2 =
    // 2, then 2 + 6 = 8.
    currentBoosterSpeed = (currentBoosterSpeed == 1 ? 0 : currentBoosterSpeed) + boosterSpeed * count;
    timer->StartBooster(true, boosterSpeed);
}

void BoosterManager::UpdateBoosterOnStart() {
    GameManager* economy = GameManager::Instance;
    if (!economy || !economy->isBoostEnable) return;
    // No restored booster is left to back the economy's factor, so it is hidden instead of
    // updated.
    if (_running.empty()) {
        economy->HideBooster();
        return;
    }
    GetKeyWithMaxValue();
    economy->UpdateBooster(currentBoosterSpeed);
    isBoostEnable = true;
    MoveStrip(kStripShown);
    ShowMultiplier();
}

// ---- Instant cash ----

Money BoosterManager::GetTimeJumpMoney(int time) const {
    GameManager* economy = GameManager::Instance;
    // Written as !(x > 0) so that NaN is turned away along with zero and negative values, before
    // the division below.
    if (!economy || !(economy->timeToUpdateEarningFactor > 0.0f)) return Money(0.0);
    // Only full earning cycles pay: 30 minutes at 7 s a cycle is 1800 / 7 = 257.14, so 257
    // rewards.
    float cycles = std::floor(static_cast<float>(time * 60) / economy->timeToUpdateEarningFactor);
    return Money::Multiply(economy->updatedRewardAmount, static_cast<double>(cycles));
}

void BoosterManager::UpdateTimeWrapsValues() {
    // The minutes are fixed here and not read from jumpTime, so a change to that table has to be
    // repeated in these calls.
    if (timeWarp30) timeWarp30->text = "$" + NumberNotation::Text(GetTimeJumpMoney(30));
    if (timeWarp60) timeWarp60->text = "$" + NumberNotation::Text(GetTimeJumpMoney(60));
    if (timeWarp120) timeWarp120->text = "$" + NumberNotation::Text(GetTimeJumpMoney(120));
}

void BoosterManager::On_Time_Warp_ButtonClick(int index) {
    if (!InTable(index, jumpTime.size()) || !InTable(index, timeWarpGemsRequired.size())) {
        Debug::Log("Index Out Of Range. Time warp current Index " + std::to_string(index) +
                   " Max Index: " + std::to_string(jumpTime.size()));
        return;
    }
    GameManager* economy = GameManager::Instance;
    if (!economy) {
        Debug::LogWarning("No economy to pay instant cash item " + std::to_string(index) + " with; nothing bought");
        return;
    }
    int price = timeWarpGemsRequired[index];
    if (economy->totalDiamonds < price) {
        OpenNotEnoughPanel();
        return;
    }
    economy->DetectDiamonds(price);
    // The gems are spent now but the money is only credited on collect. The amount is fixed here,
    // so later changes in earnings do not alter it.
    ShowTimePanel(GetTimeJumpMoney(jumpTime[index]));
    std::string placement = std::to_string(jumpTime[index]);
    BoosterEvents::Send([&](AnalyticEvents& a) { a.Log_instantCash_getEvent(placement); });
}

void BoosterManager::ShowTimePanel(Money amount) {
    tmpMoney = amount;
    if (timeTextAmount) timeTextAmount->text = NumberNotation::Text(tmpMoney);
    if (timeRewardPanel) timeRewardPanel->SetActive(true);
}

void BoosterManager::HideTimePanel() {
    if (timeRewardPanel) timeRewardPanel->SetActive(false);
}

void BoosterManager::OnTimeWarpCollectButtonClick() {
    if (GameManager* economy = GameManager::Instance) economy->UpdateMoney(tmpMoney);
    // Paid once: a second press of the same collect pays nothing.
    tmpMoney = Money(0.0);
    if (ParticleManager::Instance) ParticleManager::Instance->ShowCoinsParticle(1);
    HideTimePanel();
}

// ---- Registration ----

std::map<std::string, SpeedBoosterTimer*> BoosterManager::boosterTimers() const {
    // Built afresh on each call, so changes to the result do not reach the running set. The keys
    // sort as text, which puts "10" before "2".
    std::map<std::string, SpeedBoosterTimer*> out;
    for (const auto& r : _running) out[std::to_string(r.factor)] = r.timer;
    return out;
}

std::map<std::string, int> BoosterManager::boosterCount() const {
    std::map<std::string, int> out;
    for (const auto& r : _running) out[std::to_string(r.factor)] = r.count;
    return out;
}

void BoosterManager::Reflect() {
    using Self = BoosterManager;
    // The maps and runningFactors get a getter only, while TotalActivatedBooster also has a setter
    // that writes the saved key directly.
    Registrar<Self>("BoosterManager")
        .Field("boosterGemsRequired", &Self::boosterGemsRequired)
        .Field("boosterTime", &Self::boosterTime)
        .Field("boosterFactor", &Self::boosterFactor)
        .Field("boosterIcon", &Self::boosterIcon)
        .Field("headerBoosterIcon", &Self::headerBoosterIcon)
        .Field("boosterPanel", &Self::boosterPanel)
        .Field("iconImage", &Self::iconImage)
        .Field("headerIconImage", &Self::headerIconImage)
        .Field("timerPanel", &Self::timerPanel)
        .Field("timerText", &Self::timerText)
        .Field("multiplierBoosterText", &Self::multiplierBoosterText)
        .Field("boosterSpeedBoosterTimer", &Self::boosterSpeedBoosterTimer)
        .Field("jumpTime", &Self::jumpTime)
        .Field("timeWarpGemsRequired", &Self::timeWarpGemsRequired)
        .Field("timeWarp30", &Self::timeWarp30)
        .Field("timeWarp60", &Self::timeWarp60)
        .Field("timeWarp120", &Self::timeWarp120)
        .Field("timeRewardPanel", &Self::timeRewardPanel)
        .Field("timeTextAmount", &Self::timeTextAmount)
        .Field("tmpMoney", &Self::tmpMoney)
        .Field("currentBoosterSpeed", &Self::currentBoosterSpeed)
        .Field("highestValueKey", &Self::highestValueKey)
        .Field("showTimeInHours", &Self::showTimeInHours)
        .Field("isBoostEnable", &Self::isBoostEnable)
        .Property<std::map<std::string, SpeedBoosterTimer*>>("boosterTimers",
                                                             [](const Self& m) { return m.boosterTimers(); })
        .Property<std::map<std::string, int>>("boosterCount", [](const Self& m) { return m.boosterCount(); })
        .Property<std::vector<int>>("runningFactors",
                                    [](const Self& m) {
                                        // Keeps the order of _running, which the text-keyed maps
                                        // lose.
                                        std::vector<int> out;
                                        for (const auto& r : m.running()) out.push_back(r.factor);
                                        return out;
                                    })
        .Property<int>(
            "TotalActivatedBooster", [](const Self&) { return TotalActivatedBooster(); },
            [](Self&, int v) { TotalActivatedBooster(v); })
        .Operation("OnBoosterButtonClick", &Self::OnBoosterButtonClick)
        .Operation("ActivateNewBooster", &Self::ActivateNewBooster)
        .Operation("DeActiveBooster", &Self::DeActiveBooster)
        .Operation("GetAllBoostersRemainingTime", &Self::GetAllBoostersRemainingTime)
        .Operation("GetKeyWithMaxValue", &Self::GetKeyWithMaxValue)
        .Operation("GetMaxBoosterTime", &Self::GetMaxBoosterTime)
        .Operation("GetMaxBoosterTimeInMint", &Self::GetMaxBoosterTimeInMint)
        .Operation("ShowBoosterPanel", &Self::ShowBoosterPanel)
        .Operation("ShowHeaderBoosterIcon", &Self::ShowHeaderBoosterIcon)
        .Operation("HideBoosterPanel", &Self::HideBoosterPanel)
        .Operation("ActivateSavedBoosters", &Self::ActivateSavedBoosters)
        .Operation("ActiveSavedBooster", &Self::ActiveSavedBooster)
        .Operation("UpdateBoosterOnStart", &Self::UpdateBoosterOnStart)
        .Operation("SaveActiveBoosters", &Self::SaveActiveBoosters)
        .Operation("UpdateTimeWrapsValues", &Self::UpdateTimeWrapsValues)
        .Operation("GetTimeJumpMoney", &Self::GetTimeJumpMoney)
        .Operation("On_Time_Warp_ButtonClick", &Self::On_Time_Warp_ButtonClick)
        .Operation("ShowTimePanel", &Self::ShowTimePanel)
        .Operation("HideTimePanel", &Self::HideTimePanel)
        .Operation("OnTimeWarpCollectButtonClick", &Self::OnTimeWarpCollectButtonClick);
}

}  // namespace strata
