/*
 * Watches the running game and lists what breaks the rules a player would notice. The robots arm
 * ExpectPaid right after taking a reward, and each Check hands out the reports gathered so far
 * together with its own findings. _panelsClosedSince, _worldCompleteSince and _rewardedReadySince
 * hold the moment their condition began, or -1 while it does not hold. Rules about the screen wait
 * until such a condition has lasted a while, so that a tween or a delayed call is not reported.
 */
#include "Invariants.h"

#include "GameView.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"
#include "game/ads/RewardButton.h"
#include "game/boosters/BoosterManager.h"
#include "game/boosters/OfflineBonusManager.h"
#include "game/boosters/PermanentEarningTimer.h"
#include "game/economy/GameManager.h"
#include "game/mine/MiningManager.h"
#include "game/mine/SuperWorker.h"
#include "game/ui/ButtonScript.h"
#include "game/ui/GamePlayGui.h"
#include "game/ui/HudScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <tuple>

namespace strata::play {
namespace {

constexpr double kSettle = 1.5;  // seconds a screen may take to settle after it changed (tweens, delayed calls)
constexpr float kEdge = 1.0f;    // pixels a rectangle may stick out of the screen by rounding

bool InsideScreen(const Rect& r) {
    const Rect screen = GameView::ScreenBounds();
    return r.width > 0 && r.height > 0 && r.x >= screen.x - kEdge && r.y >= screen.y - kEdge &&
           r.x + r.width <= screen.x + screen.width + kEdge && r.y + r.height <= screen.y + screen.height + kEdge;
}

std::string Where(const Rect& r) {
    return fmt::format("({:.0f}, {:.0f}) {:.0f} x {:.0f}", r.x, r.y, r.width, r.height);
}

// The offline manager keeps its visible panel in a separate object, so name, visibility and
// controls are read from offlinePanel.
const GameObject* PanelObject(const BasePanel* panel) {
    if (const auto* offline = dynamic_cast<const OfflineBonusManager*>(panel)) return offline->offlinePanel;
    return panel ? panel->gameObject : nullptr;
}

// The super miners of the world, and how many of them are out working (those at home are hidden).
std::pair<int, int> SuperMiners() {
    const auto all = Engine::Current().FindObjectsOfType<SuperWorker>(true);
    const auto working =
        std::count_if(all.begin(), all.end(), [](const SuperWorker* s) { return GameView::Shown(s->gameObject); });
    return {static_cast<int>(all.size()), static_cast<int>(working)};
}

}  // namespace

// Gives the seconds a label shows, or nullopt when it does not read as a time. The text is first
// cut into numbers with their units, then summed as a clock or by unit: "1:02:03" gives (1 * 60 +
// 2) * 60 + 3 = 3723, and "1h 5m" gives 3600 + 300 = 3900. A number with neither a unit nor a
// clock before it, as in "x5", rejects the whole text.
std::optional<int> ReadTimeLeft(const std::string& text) {
    struct Part {
        int value;
        char unit;  // 'h', 'm', 's', ':' before the next number of a clock, '\0' its last number
    };
    std::vector<Part> parts;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        int value = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) value = value * 10 + (text[i++] - '0');
        std::size_t j = i;
        while (j < n && text[j] == ' ') ++j;
        const char unit = j < n ? static_cast<char>(std::tolower(static_cast<unsigned char>(text[j]))) : '\0';
        // A unit letter followed by another letter begins a word, so "5 min" is no time, while
        // "5m" is.
        const bool word = j + 1 < n && std::isalpha(static_cast<unsigned char>(text[j + 1]));
        if ((unit == 'h' || unit == 'm' || unit == 's') && !word) parts.push_back({value, unit});
        else if (i < n && text[i] == ':') parts.push_back({value, ':'});
        else if (!parts.empty() && parts.back().unit == ':') parts.push_back({value, '\0'});
        else return std::nullopt;
    }
    if (parts.empty()) return std::nullopt;
    int seconds = 0;
    // A clock, possibly with a unit letter after its seconds ("04:58s").
    if (parts.size() >= 2 && parts[parts.size() - 2].unit == ':' &&
        (parts.back().unit == '\0' || parts.back().unit == 's')) {
        // For "04:58s" this is 4 * 60 + 58 = 298.
        for (const Part& p : parts) seconds = seconds * 60 + p.value;
        return seconds;
    }
    for (const Part& p : parts) {
        // A colon left over here belongs to no finished clock, as in "12:" or "2:05m".
        if (p.unit == ':') return std::nullopt;
        seconds += p.value * (p.unit == 'h' ? 3600 : p.unit == 'm' ? 60 : 1);
    }
    return seconds;
}

// Without an economy the money and booster fields keep their defaults; the super miners are
// counted from the scene either way.
Wealth Wealth::Now() {
    Wealth w;
    if (const GameManager* e = GameView::Economy()) {
        w.money = GameView::Money();
        w.gems = GameView::Gems();
        w.boostFactor = e->boostFactor;
        w.speedVideo = e->tempBooster;
        w.golden = e->isGoldenEffectEnable;
        w.permanent = e->isEarningBoostEnable;
        w.permanentFactor = e->permanentEarningFactor;
    }
    std::tie(w.superMiners, w.superMinersWorking) = SuperMiners();
    return w;
}

Invariants::Invariants(PlayDevice& device) : _device(device) {}

// Must be called right after the reward was taken, with the wealth from before it. Pay that
// already shows settles the claim here; otherwise CheckPaid looks once more.
void Invariants::ExpectPaid(RewardType type, const Wealth& before, std::string control) {
    ++_taken[type];
    // Most rewards pay at once, and the player may spend it before the next check; what pays a
    // frame later is looked at again then.
    if (!Paid(type, before, Wealth::Now())) _expected = Expected{type, before, std::move(control)};
}

// Money and gems must have grown, but the golden and speed boosters need only be running now, so
// taking one while it already runs counts as paid.
bool Invariants::Paid(RewardType type, const Wealth& was, const Wealth& now) {
    switch (type) {
        case RewardType::LevelUpX5Bonus:
        case RewardType::OfflineX5Bonus:
        case RewardType::VipBonus: return now.money > was.money;
        case RewardType::FreeGems: return now.gems > was.gems;
        case RewardType::PermanentEarning: return now.permanent && now.permanentFactor >= was.permanentFactor;
        case RewardType::GoldenBonus: return now.golden;
        case RewardType::SpeedBonus: return now.speedVideo;
        // Those already on a run go on; those at home set out.
        case RewardType::SuperBonus:
            // With 3 miners, going from 1 out to 2 passes the first test, and 3 out before and
            // after passes the second. A world with no super miners passes neither.
            return now.superMinersWorking > was.superMinersWorking ||
                   (now.superMiners > 0 && now.superMinersWorking == now.superMiners);
    }
    return false;
}

// _timers is keyed by label addresses, which a new scene may reuse, and the stored moments belong
// to the old scene, so both are dropped.
void Invariants::NewScene() {
    _panelsClosedSince = -1;
    _worldCompleteSince = -1;
    _runningSince.clear();
    _timers.clear();
}

std::vector<Violation> Invariants::Check() {
    std::vector<Violation> out = std::move(_reported);
    // A moved-from vector has no specified content, so it is emptied before it gathers again.
    _reported.clear();
    _now = _device.moment();
    // Runs before the play test, so errors logged while a scene loads or an ad shows are still
    // caught.
    CheckMoneyAndLog(out);
    const bool inPlay = GameView::InPlay();
    // By id: a new screen may be built where the old one was freed.
    const std::uint64_t scene = inPlay ? GameView::Screen()->gameObject->instanceId() : 0;
    // Out of play the id is 0, so leaving the gameplay screen also counts as a change and drops
    // the moments.
    if (scene != _scene) {
        _scene = scene;
        NewScene();
    }
    // Over a video the game's screen is not what the player sees; the checks wait for it.
    if (!inPlay || !_device.AdOnScreen().empty()) {
        _panelsClosedSince = -1;
        return out;
    }
    // Keeps the first moment of a stretch with a video ready; a check that finds none sets it back
    // to -1.
    _rewardedReadySince = _device.RewardedReady() ? (_rewardedReadySince < 0 ? _now : _rewardedReadySince) : -1;
    CheckPaid(out);
    // Must come before CheckNextWorld, CheckOffers and CheckBoosterTimers, which read the
    // _panelsClosedSince it updates.
    CheckScreen(out);
    CheckNextWorld(out);
    CheckOffers(out);
    CheckBoosterTimers(out);
    CheckTexts(out);
    return out;
}

void Invariants::CheckMoneyAndLog(std::vector<Violation>& out) {
    if (const GameManager* e = GameView::Economy()) {
        if (e->totalMoney.value < 0) out.push_back({invariant::kMoney, "money is " + e->totalMoney.ToString()});
        if (e->totalDiamonds < 0) out.push_back({invariant::kMoney, fmt::format("gems are {}", e->totalDiamonds)});
    }
    for (const LogLine& line : _device.log().Since(_logIndex)) {
        // Moves past each line read, so an error is reported once; a negative amount is reported
        // at each check while it lasts.
        _logIndex = line.index + 1;
        if (line.level == LogLevel::Error) out.push_back({invariant::kErrorLog, line.text});
    }
}

void Invariants::CheckScreen(std::vector<Violation>& out) {
    if (GameView::AnyPanelOpen()) {
        _panelsClosedSince = -1;
        return;
    }
    if (_panelsClosedSince < 0) _panelsClosedSince = _now;
    // With the panels closed at moment 100, the tests below begin at 101.5.
    if (_now - _panelsClosedSince < kSettle) return;

    const GamePlayGui* screen = GameView::Screen();
    const bool worldComplete = GameView::Mine()->isWorldComplete();
    const std::string context = worldComplete ? " (world complete)" : "";
    const HudScript* bar = screen->gameObject->GetComponentInChildren<HudScript>(true);
    std::vector<std::string> hidden;
    if (!screen->totalMoney || !GameView::Shown(screen->totalMoney->gameObject)) hidden.push_back("HUD");
    if (!bar || !(GameView::Shown(bar->levelFillBarParent) || GameView::Shown(bar->levelButton)))
        hidden.push_back("level bar");
    bool barShown = true;
    for (const Button* b : GameView::UpgradeButtons()) barShown = barShown && b && GameView::Shown(b->gameObject);
    if (!barShown) hidden.push_back("upgrade bar");
    // Past this return all three upgrade buttons are known to be non-null, which the loop below
    // relies on.
    if (!hidden.empty()) {
        std::string what;
        for (const auto& h : hidden) what += (what.empty() ? "" : ", ") + h;
        out.push_back({invariant::kHudShown, "no panel open, but hidden: " + what + context});
        return;
    }
    const char* names[] = {"earning", "speed", "hiring"};
    const auto buttons = GameView::UpgradeButtons();
    for (int i = 0; i < 3; ++i) {
        const Button* b = buttons[i];
        const bool want = GameView::UpgradeAffordable(i);
        // Catches both directions: a button that takes presses without the money or at a limit,
        // and one that refuses although the price can be paid. Reach is tested only when this
        // state agrees.
        if (b->interactable != want)
            out.push_back({invariant::kUpgradesAnswer, fmt::format("{} button {} presses though {} can{} pay {}",
                                                                   names[i], b->interactable ? "takes" : "refuses",
                                                                   GameView::Economy()->totalMoney.ToString(),
                                                                   want ? "" : "not", GameView::UpgradePrice(i))});
        else if (!GameView::Reachable(b->gameObject))
            out.push_back(
                {invariant::kUpgradesAnswer, fmt::format("{} button at {} is covered or off the screen", names[i],
                                                         Where(GameView::ScreenRect(b->gameObject)))});
    }
}

void Invariants::CheckNextWorld(std::vector<Violation>& out) {
    if (!GameView::Mine()->isWorldComplete()) {
        _worldCompleteSince = -1;
        return;
    }
    if (_worldCompleteSince < 0) _worldCompleteSince = _now;
    if (GameView::NextWorldPanelShown()) return;
    // The panel may wait while another one is open; once none is, it is due.
    if (GameView::AnyPanelOpen()) return;
    // Both waits must be over: with the world complete at 100 and the last panel closed at 130,
    // the next-world panel is due at 131.5.
    if (_now - _worldCompleteSince < kSettle || _panelsClosedSince < 0 || _now - _panelsClosedSince < kSettle) return;
    out.push_back(
        {invariant::kNextWorld, fmt::format("world complete for {:.0f} s and no panel open, but no next-world panel",
                                            _now - _worldCompleteSince)});
}

void Invariants::CheckOffers(std::vector<Violation>& out) {
    const GamePlayGui* screen = GameView::Screen();
    // The timed offer buttons over the mine are offers too: a finger must reach them.
    if (!GameView::AnyPanelOpen() && _panelsClosedSince >= 0 && _now - _panelsClosedSince >= kSettle &&
        screen->bonusesPanel) {
        for (const ButtonScript* offer : screen->bonusesPanel->GetComponentsInChildren<ButtonScript>(false))
            if (!GameView::Reachable(offer->gameObject))
                out.push_back({invariant::kOfferTakeable,
                               fmt::format("the {} offer button at {} is covered or off the screen",
                                           offer->gameObject->name, Where(GameView::ScreenRect(offer->gameObject)))});
    }
    const BasePanel* top = GameView::TopPanel();
    const BasePanel* offers[] = {screen->levelUpPanel,   screen->superBoosterPanel, screen->speedBoosterPanel,
                                 screen->goldenDigPanel, screen->vipPanel,          screen->offlineBonusManager};
    // The null test comes first, since a missing panel leaves a null entry in the list that an
    // empty stack would match.
    if (!top || std::find(std::begin(offers), std::end(offers), top) == std::end(offers)) return;
    // The not-enough panel opens over the stack and covers the offer until it closes.
    if (screen->notEnoughPanel && GameView::Shown(screen->notEnoughPanel->gameObject)) return;
    const GameObject* shown = PanelObject(top);
    if (!GameView::Shown(shown)) return;
    // A video to take must have had time to load and reach the buttons (the ad manager rechecks them each second).
    if (_rewardedReadySince < 0 || _now - _rewardedReadySince < kSettle + 1) return;
    // RewardControls asks only for reach, not for a press, so a control out of reach and one that
    // refuses presses get separate messages.
    const auto controls = GameView::RewardControls(shown);
    if (controls.empty()) {
        out.push_back(
            {invariant::kOfferTakeable, shown->name + " shows an offer but no reward control a finger can reach"});
        return;
    }
    bool any = false;
    for (const RewardButton* c : controls) any = any || (c->myButton && c->myButton->IsInteractable());
    if (!any)
        out.push_back(
            {invariant::kOfferTakeable, shown->name + ": a video is ready, but its reward control takes no press"});
}

void Invariants::CheckPaid(std::vector<Violation>& out) {
    if (!_expected) return;
    const Expected e = *_expected;
    // Cleared before the result is known, so a claim gets one second look and at most one report.
    _expected.reset();
    const bool paid = Paid(e.type, e.before, Wealth::Now());
    if (!paid)
        out.push_back(
            {invariant::kOfferPays, fmt::format("{} ({}) was taken and paid nothing", e.control, EnumName(e.type))});
}

// True while the text changed within the last 2.5 seconds: a change at 100 counts until 102.5. A
// label without a change so far does not count.
bool Invariants::Counting(const Text* text) const {
    auto it = _timers.find(text);
    return it != _timers.end() && it->second.changedAt >= 0 && _now - it->second.changedAt <= 2.5;
}

// Demands that each running booster shows time moving on the screen. Labels that read as a time
// are followed from check to check; a booster with its own label is judged by that one, and the
// others by number, since nothing ties a label to them.
void Invariants::CheckBoosterTimers(std::vector<Violation>& out) {
    // A panel over the mine may cover the HUD's timers; they are due once it has closed.
    const bool settled = !GameView::AnyPanelOpen() && _panelsClosedSince >= 0 && _now - _panelsClosedSince >= kSettle;
    // Every label that reads as a time left, with the moment it last changed.
    std::set<const Text*> onScreen;
    for (const Graphic* g : UiRaycaster::DrawOrder()) {
        const auto* text = dynamic_cast<const Text*>(g);
        if (!text || !text->IsDrawn() || text->DrawColor().a < 0.1f) continue;
        const auto left = ReadTimeLeft(text->text);
        if (!left || !InsideScreen(text->rectTransform()->screenRect())) continue;
        if (auto clip = text->ClipRect(); clip && (clip->width <= 0 || clip->height <= 0)) continue;
        onScreen.insert(text);
        Timer& t = _timers[text];
        // The first sight of a label only stores its text; a change needs an earlier text to
        // differ from.
        if (!t.text.empty() && t.text != text->text) t.changedAt = _now;
        t.text = text->text;
    }
    // Forgets labels that left the screen, so one that returns must be seen changing again before
    // it counts.
    for (auto it = _timers.begin(); it != _timers.end();)
        it = onScreen.count(it->first) ? std::next(it) : _timers.erase(it);

    const GameManager* e = GameView::Economy();
    const BoosterManager* shop = GameView::Boosters();
    const PermanentEarningTimer* permanent =
        GameView::Screen()->gameObject->GetComponentInChildren<PermanentEarningTimer>(true);
    struct Running {
        const char* kind;
        bool on;
        const Text* own;  // its own timer label, where the game names one
    };
    const Running running[] = {
        {"shop booster", shop && shop->isBoostEnable, shop ? shop->timerText : nullptr},
        {"permanent earning booster", e->isEarningBoostEnable, permanent ? permanent->timerText : nullptr},
        {"golden booster", e->isGoldenEffectEnable, nullptr},
        {"speed video booster", e->tempBooster, nullptr},
    };
    std::set<const Text*> claimed;
    int unnamed = 0;
    for (const Running& r : running) {
        if (!r.on) {
            _runningSince.erase(r.kind);
            continue;
        }
        // emplace leaves an existing entry alone, so this is the moment the booster was first seen
        // running; a stop in between erased the entry above.
        const double since = _runningSince.emplace(r.kind, _now).first->second;
        // A claimed label cannot also vouch for a booster that has none of its own.
        if (r.own) claimed.insert(r.own);
        if (!settled || _now - since < kSettle + 1.5) continue;
        if (!r.own) {
            ++unnamed;
            continue;
        }
        if (Counting(r.own)) continue;
        const Rect where = r.own->rectTransform() ? r.own->rectTransform()->screenRect() : Rect{};
        std::string why = !GameView::Shown(r.own->gameObject) ? "is hidden"
                          : !InsideScreen(where)              ? "lies outside the screen at " + Where(where)
                                                              : "does not count";
        out.push_back(
            {invariant::kBoosterTimer, fmt::format("{} runs, its timer \"{}\" {}{}", r.kind, r.own->text, why,
                                                   GameView::Mine()->isWorldComplete() ? " (world complete)" : "")});
    }
    int others = 0;
    for (const Text* t : onScreen)
        if (!claimed.count(t) && Counting(t)) ++others;
    // With the golden and speed video boosters both running and one unclaimed label counting, 1 <
    // 2 holds and both are reported, as nothing tells which of them lacks its timer.
    if (others < unnamed) {
        for (const Running& r : running)
            if (settled && r.on && !r.own && _now - _runningSince[r.kind] >= kSettle + 1.5)
                out.push_back(
                    {invariant::kBoosterTimer, fmt::format("{} runs with no counting timer on the screen", r.kind)});
    }
}

void Invariants::CheckTexts(std::vector<Violation>& out) {
    if (!_fit.ready()) return;
    for (const Graphic* g : UiRaycaster::DrawOrder()) {
        const auto* text = dynamic_cast<const Text*>(g);
        if (!text) continue;
        // An empty answer means there is nothing to report for this text.
        std::string why = _fit.Overflow(*text);
        if (!why.empty())
            out.push_back(
                {invariant::kTextFits, fmt::format("{} \"{}\": {}", text->gameObject->Path(), text->text, why)});
    }
}

}  // namespace strata::play
