/*
 * Answers what a player could see and touch at this moment, computed afresh on each call from the
 * game's singletons and the scene, with nothing kept in between. A touch question runs through
 * Shown, the control's screen rectangle and a raycast at its centre; Pressable adds the button's
 * own state. Upgrade questions share one index: 0 earning, 1 speed, 2 employee count. When a
 * singleton is absent, as between scenes, the answers fall back to false, null, zero or an empty
 * list.
 */
#include "GameView.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "game/ads/RewardButton.h"
#include "game/boosters/BoosterManager.h"
#include "game/consent/MurelGDPRSmart.h"
#include "game/economy/GameManager.h"
#include "game/mine/MiningManager.h"
#include "game/ui/GamePlayGui.h"

#include <fmt/format.h>

#include <algorithm>

namespace strata::play {

GameManager* GameView::Economy() { return GameManager::Instance; }
GamePlayGui* GameView::Screen() { return GamePlayGui::Instance; }
MiningManager* GameView::Mine() { return MiningManager::Instance; }
BoosterManager* GameView::Boosters() { return BoosterManager::Instance; }

// Callers dereference Economy(), Screen() and Mine() unchecked once this is true; Boosters() is
// not covered and needs its own check.
bool GameView::InPlay() {
    return Economy() && Economy()->isLoadingDone && Screen() && Screen()->gameObject->activeInHierarchy() && Mine();
}

Rect GameView::ScreenRect(const GameObject* go) {
    const auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->screenRect() : Rect{};
}

Rect GameView::ScreenBounds() {
    return Rect{0, 0, static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())};
}

// Only the centre counts, not the edges: on a screen 1080 wide, a control at x 1000 with width 100
// has its centre at 1050 and can pass, while one with width 200 has it at 1100 and fails.
bool GameView::Reachable(const GameObject* control) {
    if (!Shown(control)) return false;
    const Rect r = ScreenRect(control);
    const Vector2 centre = r.center();
    if (!ScreenBounds().Contains(centre)) return false;
    const Graphic* top = UiRaycaster::Raycast(centre);
    // The topmost graphic may be a label or icon inside the control, so the walk goes up its
    // parents until it meets the control; a cover from elsewhere reaches the root without a match.
    for (const Transform* t = top ? &top->gameObject->transform : nullptr; t; t = t->parent())
        if (t->gameObject() == control) return true;
    return false;
}

bool GameView::Pressable(const Button* button) {
    return button && button->IsInteractable() && Reachable(button->gameObject);
}

BasePanel* GameView::TopPanel() {
    const GamePlayGui* screen = Screen();
    return screen && !screen->uiStack().empty() ? screen->uiStack().back() : nullptr;
}

// Two panels live outside the stack and are asked separately; the consent search, which goes
// through the scene's objects, comes last.
bool GameView::AnyPanelOpen() {
    const GamePlayGui* screen = Screen();
    if (!screen) return false;
    return !screen->uiStack().empty() || (screen->notEnoughPanel && Shown(screen->notEnoughPanel->gameObject)) ||
           ConsentDialog();
}

GameObject* GameView::ConsentDialog() {
    for (MurelGDPRSmart* dialog : Engine::Current().FindObjectsOfType<MurelGDPRSmart>())
        if (Shown(dialog->gameObject)) return dialog->gameObject;
    return nullptr;
}

bool GameView::NextWorldPanelShown() {
    const GamePlayGui* screen = Screen();
    return screen && screen->nextWorldPanel && Shown(screen->nextWorldPanel->gameObject);
}

std::vector<Button*> GameView::UpgradeButtons() {
    const GamePlayGui* screen = Screen();
    if (!screen) return {};
    return {screen->employeeEarningButton, screen->employeeSpeedButton, screen->employeeCountButton};
}

namespace {
const strata::Money& PriceOf(const GameManager& e, int index) {
    return index == 0   ? e.currentEarningUpgradePrice
           : index == 1 ? e.currentSpeedUpgradePrice
                        : e.currentEmployeeCountPrice;
}
}  // namespace

bool GameView::UpgradeAffordable(int index) {
    const GameManager* e = Economy();
    if (!e) return false;
    if (index == 1 && e->isSpeedMax) return false;
    if (index == 2 && e->isEmployeeCountMax) return false;
    // Inside GameView the bare name Money is the static method, so the type needs its namespace.
    return strata::Money::CanMinus(e->totalMoney, PriceOf(*e, index));
}

double GameView::UpgradePrice(int index) { return Economy() ? PriceOf(*Economy(), index).ToDouble() : 0.0; }

std::vector<RewardButton*> GameView::RewardControls(const GameObject* under) {
    std::vector<RewardButton*> out;
    if (!under) return out;
    for (RewardButton* b : under->GetComponentsInChildren<RewardButton>(false))
        if (Reachable(b->gameObject)) out.push_back(b);
    return out;
}

// Gives the first exact match, which may not be pressable, so callers test Pressable before a
// press.
Button* GameView::Control(const GameObject* under, std::string_view name) {
    if (!under) return nullptr;
    for (Button* b : under->GetComponentsInChildren<Button>(false))
        if (b->gameObject->name == name) return b;
    return nullptr;
}

double GameView::Money() { return Economy() ? Economy()->totalMoney.ToDouble() : 0.0; }

// With 40 credited and 5 still pending this gives 45, so a claim shows before its count-up ends.
long long GameView::Gems() { return Economy() ? Economy()->totalDiamonds + Economy()->pendingDiamonds() : 0; }

int GameView::LayersComplete() {
    const MiningManager* mine = Mine();
    return mine ? static_cast<int>(std::count(mine->isLevelComplete.begin(), mine->isLevelComplete.end(), true)) : 0;
}

std::string GameView::Describe() {
    const GameManager* e = Economy();
    if (!e) return "no economy (between scenes)";
    std::string stack;
    // The names run from the bottom of the stack to the top, so the last one is TopPanel().
    if (const GamePlayGui* screen = Screen())
        for (const BasePanel* p : screen->uiStack()) stack += (stack.empty() ? "" : ",") + p->gameObject->name;
    const int layers = Mine() ? static_cast<int>(Mine()->isLevelComplete.size()) : 0;
    return fmt::format(
        "screen {}x{} world {} layers {}/{} money {} gems {} levels E{} S{} H{} miners {} boost x{} golden {} stack "
        "[{}]",
        Input::screenWidth(), Input::screenHeight(), e->currentWorldIndex, LayersComplete(), layers,
        e->totalMoney.ToString(), Gems(), e->earningIndex, e->speedIndex, e->countIndex, e->totalEmployeesUnlocked(),
        e->boostFactor, e->isGoldenEffectEnable, stack);
}

}  // namespace strata::play
