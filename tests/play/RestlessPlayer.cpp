#include "RestlessPlayer.h"

#include "GameView.h"
#include "Habits.h"
#include "engine/ui/Button.h"
#include "game/ads/RewardButton.h"
#include "game/boosters/OfflineBonusManager.h"
#include "game/mine/MiningManager.h"
#include "game/ui/GamePlayGui.h"
#include "game/ui/HudScript.h"

#include <algorithm>
#include <string>

namespace strata::play {

namespace {

// What shows on top: the not-enough panel beside the stack, else the panel on top of it.
const GameObject* ShownPanel() {
    const GamePlayGui* screen = GameView::Screen();
    if (screen->notEnoughPanel && GameView::Shown(screen->notEnoughPanel->gameObject))
        return screen->notEnoughPanel->gameObject;
    const BasePanel* top = GameView::TopPanel();
    if (const auto* offline = dynamic_cast<const OfflineBonusManager*>(top)) return offline->offlinePanel;
    return top ? top->gameObject : nullptr;
}

}  // namespace

void RestlessPlayer::PokeInside(PlayContext& play) {
    const GameObject* panel = ShownPanel();
    std::vector<const Button*> controls;
    for (const Button* b : panel ? panel->GetComponentsInChildren<Button>(false) : std::vector<Button*>())
        if (GameView::Pressable(b)) controls.push_back(b);
    if (controls.empty()) return;
    const Button* pressed = controls[play.Pick(static_cast<int>(controls.size()))];
    const RewardButton* reward = pressed->gameObject->GetComponent<RewardButton>();
    const Wealth before = Wealth::Now();
    play.device.Press(pressed->gameObject->Path());
    // A video it started is watched to the end, or skipped, which must pay nothing.
    if (play.device.AdOnScreen() != "rewarded") return;
    const bool watched = play.Chance(0.5);
    play.device.FinishAd(watched);
    if (watched && reward) play.checks.ExpectPaid(reward->myRewardType, before, pressed->gameObject->Path());
}

void RestlessPlayer::Fidget(PlayContext& play) {
    if (!GameView::InPlay()) return;
    // Panels stay open a while, so that the game's own moments often find one open.
    if (GameView::AnyPanelOpen()) {
        if (play.Chance(0.4)) habit::CloseTopPanel(play);
        else if (play.Chance(0.5)) PokeInside(play);
        return;
    }
    // The controls that open a panel, as the HUD offers them (covered ones do nothing).
    const GamePlayGui* screen = GameView::Screen();
    std::vector<const Button*> openers = {GameView::Control(screen->gameObject, "ShopButton"),
                                          GameView::Control(screen->gameObject, "SettingsButton")};
    if (const HudScript* bar = screen->gameObject->GetComponentInChildren<HudScript>(true); bar && bar->levelButton)
        openers.push_back(bar->levelButton->GetComponent<Button>());
    std::erase(openers, nullptr);
    if (!openers.empty()) play.device.Press(openers[play.Pick(static_cast<int>(openers.size()))]->gameObject->Path());
}

void RestlessPlayer::Turn(PlayContext& play) {
    // The consent dialog, opened again from the settings, gets any answer.
    habit::AnswerConsent(play, true);
    // Between the fidgets it plays for progress, so that it meets the ends of the worlds.
    habit::PlayWithVideos(play);
    if (play.Chance(0.15)) Fidget(play);

    // The rest of the second runs frame by frame against the next layer's completion, so that
    // the fidget can land in the very frame it completes.
    const MiningManager* mine = GameView::InPlay() ? GameView::Mine() : nullptr;
    const auto& done = mine ? mine->isLevelComplete : std::vector<bool>();
    const auto next = std::find(done.begin(), done.end(), false);
    if (!mine || next == done.end()) {
        play.device.Run(1);
        return;
    }
    const double start = play.device.moment();
    const std::string path =
        mine->gameObject->Path() + ":MiningManager.isLevelComplete[" + std::to_string(next - done.begin()) + "]";
    if (play.device.RunUntil(path, true, 1.0)) {
        Fidget(play);
        if (play.Chance(0.5)) Fidget(play);
        play.device.Run(std::max(0.1, 1.0 - (play.device.moment() - start)));
    }
}

}  // namespace strata::play
