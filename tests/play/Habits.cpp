/*
 * Turns what GameView reads into presses on the device and checks that the game answered them.
 * Each habit first tests whether its moment has come and otherwise returns without acting, so the
 * habits can be chained freely. Rewards go through Watch or Claim, which record the player's
 * wealth before the press and hand it to ExpectPaid afterwards. PlayGreedily and PlayWithVideos
 * chain the habits so that dialogs, ads and panels are dealt with first and the upgrades come
 * last.
 */
#include "Habits.h"

#include "GameView.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/ads/RewardButton.h"
#include "game/boosters/BoosterManager.h"
#include "game/boosters/FreeGemsTimer.h"
#include "game/boosters/LevelUpPanel.h"
#include "game/boosters/OfflineBonusManager.h"
#include "game/boosters/PermanentEarningBonus.h"
#include "game/economy/GameManager.h"
#include "game/mine/VipManager.h"
#include "game/mine/VipObject.h"
#include "game/ui/ButtonScript.h"
#include "game/ui/GamePlayGui.h"
#include "game/ui/HudScript.h"

#include <fmt/format.h>

namespace strata::play::habit {
namespace {

void Press(PlayContext& play, const GameObject* control) { play.device.Press(control->Path()); }

// Presses a reward control as a player would and watches its video to the end, with the pay
// check armed; false when no video could be started.
bool Watch(PlayContext& play, RewardButton* control) {
    // A missing video is a quiet false here, while a press that starts none although one was ready
    // is reported below.
    if (!control || !control->myButton || !GameView::Pressable(control->myButton) || !play.device.RewardedReady())
        return false;
    // Type, path and wealth are read before the press, because the press and the ad run the game
    // on, which may remove the control and change the amounts.
    const RewardType type = control->myRewardType;
    const std::string path = control->gameObject->Path();
    const Wealth before = Wealth::Now();
    play.device.Press(path);
    if (play.device.AdOnScreen() != "rewarded") {
        play.checks.Report({invariant::kOfferTakeable, "a press on " + path + " with a video ready started no video"});
        return false;
    }
    play.device.FinishAd(true);
    play.checks.ExpectPaid(type, before, path);
    return true;
}

// A plain claim (no video) of what a reward of this kind pays; it must pay as well.
void Claim(PlayContext& play, const Button* control, RewardType pays) {
    // A plain button carries no reward type, so the caller names it. ExpectPaid follows the press
    // directly, before a later habit can spend what was paid.
    const Wealth before = Wealth::Now();
    const std::string path = control->gameObject->Path();
    play.device.Press(path);
    play.checks.ExpectPaid(pays, before, path);
}

RewardButton* FirstReward(const GameObject* under) {
    const auto controls = GameView::RewardControls(under);
    return controls.empty() ? nullptr : controls.front();
}

// The null test matters: with an empty stack TopPanel() is null too and would match a missing
// panel.
bool TopIs(const BasePanel* panel) { return panel && GameView::TopPanel() == panel; }

// The purchase count of an upgrade (0 earning, 1 speed, 2 hiring).
int UpgradeLevel(int upgrade) {
    const GameManager* e = GameView::Economy();
    if (!e) return 0;
    return upgrade == 0 ? e->earningIndex : upgrade == 1 ? e->speedIndex : e->countIndex;
}

}  // namespace

bool AnswerConsent(PlayContext& play, bool anyAnswer) {
    const GameObject* dialog = GameView::InPlay() ? GameView::ConsentDialog() : nullptr;
    if (!dialog) return false;
    std::vector<const Button*> answers;
    for (const Button* b : dialog->GetComponentsInChildren<Button>(false))
        if (GameView::Pressable(b) && (anyAnswer || b->gameObject->name == "AgreeButton")) answers.push_back(b);
    // Pick needs at least one answer to choose from. Without anyAnswer only AgreeButton enters the
    // list, so the habit waits until that one can be pressed.
    if (answers.empty()) return false;
    Press(play, answers[play.Pick(static_cast<int>(answers.size()))]->gameObject);
    return true;
}

bool CloseInterstitial(PlayContext& play) {
    if (play.device.AdOnScreen() != "interstitial") return false;
    play.device.FinishAd(false);
    return true;
}

// Each round reads buttons, prices and money anew, since a purchase changes them and an opened
// panel must end the loop.
int BuyCheapestUpgrades(PlayContext& play, int most) {
    int bought = 0;
    while (bought < most && GameView::InPlay() && !GameView::AnyPanelOpen()) {
        const auto buttons = GameView::UpgradeButtons();
        int cheapest = -1;
        for (int i = 0; i < 3; ++i) {
            if (!GameView::UpgradeAffordable(i) || !GameView::Pressable(buttons[i])) continue;
            // With prices 80, 50 and 50, all affordable, index 0 is taken first, 1 replaces it,
            // and 2 does not, as an equal price leaves the earlier choice.
            if (cheapest < 0 || GameView::UpgradePrice(i) < GameView::UpgradePrice(cheapest)) cheapest = i;
        }
        if (cheapest < 0) break;
        const double money = GameView::Money();
        const int level = UpgradeLevel(cheapest);
        Press(play, buttons[cheapest]->gameObject);
        // Counts presses, whether or not they buy, so `most` also bounds a run of presses at a
        // limit.
        ++bought;
        // The level tells, not the money: the miners' trips in the press's two frames may pay
        // more than the price (a level-up bonus just taken, a booster running).
        if (UpgradeLevel(cheapest) > level || GameView::Money() < money) continue;
        // At a limit the press only finds the limit, and takes no money; the button shows MAX.
        const GameManager* e = GameView::Economy();
        if ((cheapest == 1 && e->isSpeedMax) || (cheapest == 2 && e->isEmployeeCountMax)) continue;
        // The press takes two frames: a world completed in them covers the bar with the
        // next-world panel, and a covered button rightly buys nothing.
        if (GameView::NextWorldPanelShown() || !GameView::Pressable(buttons[cheapest])) break;
        const char* names[] = {"earning", "speed", "hiring"};
        play.checks.Report({invariant::kUpgradesAnswer,
                            fmt::format("a press on the {} button with {} money for a price of {} bought nothing",
                                        names[cheapest], money, GameView::UpgradePrice(cheapest))});
        break;
    }
    return bought;
}

// Works over two calls: with no panel open it presses the level button, and a later call, finding
// the level-up panel on top, takes the reward. When the video cannot be had, the plain claim is
// tried in the same call.
bool TakeLevelUp(PlayContext& play, bool byVideo) {
    GamePlayGui* screen = GameView::Screen();
    if (!GameView::InPlay()) return false;
    if (TopIs(screen->levelUpPanel)) {
        const GameObject* panel = screen->levelUpPanel->gameObject;
        if (byVideo && Watch(play, FirstReward(panel))) return true;
        const auto* levelUp = dynamic_cast<const LevelUpPanel*>(screen->levelUpPanel);
        const Button* collect =
            levelUp && levelUp->btnCloseLevelUp ? levelUp->btnCloseLevelUp->GetComponent<Button>() : nullptr;
        if (collect && GameView::Pressable(collect)) {
            // The plain claim goes under the video's type because the pay check asks only that
            // money rose, not by how much.
            Claim(play, collect, RewardType::LevelUpX5Bonus);
            return true;
        }
        return false;
    }
    if (GameView::AnyPanelOpen()) return false;
    const HudScript* bar = screen->gameObject->GetComponentInChildren<HudScript>(true);
    const Button* open = bar && bar->levelButton ? bar->levelButton->GetComponent<Button>() : nullptr;
    if (!open || !GameView::Pressable(open)) return false;
    Press(play, open->gameObject);
    return true;
}

// Falls back from the video to the plain claim and then to closing the panel, so that the habits
// after it are not held up.
bool TakeOffline(PlayContext& play, bool byVideo) {
    OfflineBonusManager* offline = GameView::InPlay() ? GameView::Screen()->offlineBonusManager : nullptr;
    if (!offline || !TopIs(offline) || !GameView::Shown(offline->offlinePanel)) return false;
    if (byVideo && Watch(play, FirstReward(offline->offlinePanel))) return true;
    const Button* collect = GameView::Control(offline->offlinePanel, "CollectButton");
    if (collect && GameView::Pressable(collect)) {
        Claim(play, collect, RewardType::OfflineX5Bonus);
        return true;
    }
    return CloseTopPanel(play);
}

bool TakeFreeGems(PlayContext& play, bool byVideo) {
    GamePlayGui* screen = GameView::Screen();
    // InPlay stands first because it proves the screen non-null for the tests after it.
    if (!GameView::InPlay() || GameView::AnyPanelOpen() || !screen->shopPanel || !screen->totalGems) return false;
    const Button* shopButton = GameView::Control(screen->gameObject, "ShopButton");
    if (!shopButton || !GameView::Pressable(shopButton)) return false;
    Press(play, shopButton->gameObject);
    play.device.Run(0.5);  // the shop scales in
    bool took = false;
    if (const auto* card = screen->shopPanel->gameObject->GetComponentInChildren<FreeGemsTimer>(false)) {
        const Button* button = card->rewardButton;
        if (card->canClaim && button && GameView::Pressable(button)) {
            Claim(play, button, RewardType::FreeGems);
            took = true;
        }
    }
    // Comes on top of the plain claim, so one visit to the shop can take both.
    if (byVideo) {
        for (RewardButton* video : GameView::RewardControls(screen->shopPanel->gameObject))
            if (video->myRewardType == RewardType::FreeGems && Watch(play, video)) {
                took = true;
                break;
            }
    }
    // Closes whether or not anything was taken, as an open panel would stop BuyCheapestUpgrades.
    CloseTopPanel(play);
    return took;
}

// True covers both a video watched and an offer just opened; false with an offer still on top lets
// PlayWithVideos decline it.
bool TakeTimedOffers(PlayContext& play) {
    GamePlayGui* screen = GameView::Screen();
    if (!GameView::InPlay()) return false;
    const BasePanel* top = GameView::TopPanel();
    for (const BasePanel* offer :
         {screen->superBoosterPanel, screen->speedBoosterPanel, screen->goldenDigPanel, screen->vipPanel}) {
        if (offer && top == offer) return Watch(play, FirstReward(offer->gameObject));
    }
    if (GameView::AnyPanelOpen() || !screen->bonusesPanel) return false;
    for (const ButtonScript* offer : screen->bonusesPanel->GetComponentsInChildren<ButtonScript>(false)) {
        const Button* button = offer->gameObject->GetComponent<Button>();
        if (!button || !GameView::Pressable(button)) continue;
        // The offer stays open for the checks to see it; the next turn takes it.
        Press(play, button->gameObject);
        return true;
    }
    return false;
}

bool TakeVip(PlayContext& play) {
    const VipManager* vips = VipManager::Instance;
    if (!GameView::InPlay() || GameView::AnyPanelOpen() || !vips || !vips->vipObject ||
        !GameView::Shown(vips->vipObject->gameObject))
        return false;
    // The visitor is a character in the mine, not a control: its tap is the game's own operation.
    play.device.Call(vips->vipObject->gameObject->Path() + ":VipObject.OnTap");
    play.device.Run(0.5);
    const BasePanel* top = GameView::TopPanel();
    if (!top || top != GameView::Screen()->vipPanel) return false;
    // If the video cannot be watched the panel stays open, and the next turn's TakeTimedOffers or
    // DeclineOffers deals with it.
    return Watch(play, FirstReward(top->gameObject));
}

bool BuyShopBooster(PlayContext& play) {
    GamePlayGui* screen = GameView::Screen();
    const BoosterManager* shop = GameView::Boosters();
    if (!GameView::InPlay() || GameView::AnyPanelOpen() || !shop || shop->isBoostEnable || !screen->shopPanel)
        return false;
    int cheapest = -1;
    for (int i = 0; i < static_cast<int>(shop->boosterGemsRequired.size()); ++i) {
        const int price = shop->boosterGemsRequired[i];
        // Counts credited gems alone, unlike Gems(), which adds those still pending. With 20 gems
        // and prices 30, 10 and 20, index 0 is too dear, 1 is chosen, and 2 does not undercut it.
        if (price <= GameView::Economy()->totalDiamonds &&
            (cheapest < 0 || price < shop->boosterGemsRequired[cheapest]))
            cheapest = i;
    }
    const Button* shopButton = GameView::Control(screen->gameObject, "ShopButton");
    if (cheapest < 0 || !shopButton || !GameView::Pressable(shopButton)) return false;
    Press(play, shopButton->gameObject);
    play.device.Run(0.5);
    // A finger would drag the list down to the boosters; the scroll is set where the drag ends.
    const GameObject* panel = screen->shopPanel->gameObject;
    if (const auto* scroll = panel->GetComponentInChildren<ScrollRect>(false))
        play.device.Send(
            PlayDevice::Json{{"cmd", "set"},
                             {"path", scroll->gameObject->Path() + ":ScrollRect.verticalNormalizedPosition"},
                             {"value", 0.0}});
    // Gives the list time to follow, since Pressable casts at the place where the button is now.
    play.device.Run(0.3);
    bool bought = false;
    for (const Button* buy : panel->GetComponentsInChildren<Button>(false)) {
        const Transform* item = buy->gameObject->transform.parent();
        // The buy buttons share one name; the parent item tells them apart, Booster1 for price
        // index 1.
        if (buy->gameObject->name != "BuyButton" || !item ||
            item->gameObject()->name != "Booster" + std::to_string(cheapest))
            continue;
        if (GameView::Pressable(buy)) {
            Press(play, buy->gameObject);
            // The booster was off at the start, so its flag now tells whether the purchase went
            // through.
            bought = shop->isBoostEnable;
        }
        break;
    }
    // The confirmation, then the shop, close as the player closes them.
    for (int i = 0; i < 2 && GameView::AnyPanelOpen(); ++i) CloseTopPanel(play);
    return bought;
}

bool TakePermanentBooster(PlayContext& play) {
    if (!GameView::InPlay() || GameView::AnyPanelOpen() || !PermanentEarningBonus::Instance) return false;
    for (RewardButton* control : GameView::RewardControls(PermanentEarningBonus::Instance->gameObject))
        if (control->myRewardType == RewardType::PermanentEarning && Watch(play, control)) return true;
    return false;
}

bool MoveOnToNextWorld(PlayContext& play) {
    if (!GameView::InPlay() || !GameView::NextWorldPanelShown()) return false;
    const GameObject* panel = GameView::Screen()->nextWorldPanel->gameObject;
    for (const Button* button : panel->GetComponentsInChildren<Button>(false)) {
        if (!GameView::Pressable(button)) continue;
        const int world = GameView::Economy()->currentWorldIndex;
        Press(play, button->gameObject);
        // isLoadingDone may still be true from the old world, which would end the wait below at
        // once; this gives the change time to begin.
        play.device.Run(0.5);
        play.device.RunUntil("GameManager.isLoadingDone", true, 30);
        // The manager is fetched again, as the earlier one may be gone with its scene.
        return GameView::Economy() && GameView::Economy()->currentWorldIndex != world;
    }
    return false;
}

// True means the game was asked to close the panel, not that the panel has gone.
bool CloseTopPanel(PlayContext& play) {
    if (!GameView::InPlay() || !GameView::AnyPanelOpen()) return false;
    play.device.Call("GamePlayGui.CloseTopPanel");
    return true;
}

bool DeclineOffers(PlayContext& play) {
    const GamePlayGui* screen = GameView::Screen();
    if (!GameView::InPlay()) return false;
    // The not-enough panel opens beside the stack, over whatever is on top.
    if (screen->notEnoughPanel && GameView::Shown(screen->notEnoughPanel->gameObject)) return CloseTopPanel(play);
    // The level-up and offline panels are left out, because TakeLevelUp and TakeOffline deal with
    // them.
    const BasePanel* top = GameView::TopPanel();
    for (const BasePanel* offer :
         {screen->superBoosterPanel, screen->speedBoosterPanel, screen->goldenDigPanel, screen->vipPanel})
        if (offer && top == offer) return CloseTopPanel(play);
    return false;
}

// The order matters: dialogs, ads and panels must be out of the way first, since
// BuyCheapestUpgrades stops at an open panel. Results are ignored because a habit with nothing to
// do simply returns.
void PlayGreedily(PlayContext& play) {
    AnswerConsent(play, false);
    CloseInterstitial(play);
    MoveOnToNextWorld(play);
    TakeOffline(play, false);
    TakeLevelUp(play, false);
    DeclineOffers(play);
    BuyCheapestUpgrades(play);
}

void PlayWithVideos(PlayContext& play) {
    AnswerConsent(play, false);
    CloseInterstitial(play);
    MoveOnToNextWorld(play);
    TakeOffline(play, true);
    TakeLevelUp(play, true);
    // An offer left open that could not be had is declined.
    if (!TakeTimedOffers(play)) DeclineOffers(play);
    // When TakeTimedOffers has just opened an offer, a panel is open, so the habits from here on
    // do nothing until a later turn.
    TakePermanentBooster(play);
    // About one turn in five looks for the visitor, and one in fifty for a shop booster.
    if (play.Chance(0.2)) TakeVip(play);
    if (play.Chance(0.02)) BuyShopBooster(play);
    BuyCheapestUpgrades(play);
}

}  // namespace strata::play::habit
