#pragma once
// What a player sees on the screen, read in-process from the live game: which panel shows, which
// controls a finger would reach, the amounts. The robots decide from it and the checks judge it.
// Everything is derived from the game's own state and the scene's references, never from prices
// or times written here, so retuned worlds keep the robots playing.
#include "engine/core/GameObject.h"
#include "engine/ui/Rect.h"
#include "game/ads/RewardType.h"

#include <string>
#include <vector>

namespace strata {
class BasePanel;
class Button;
class GameManager;
class GamePlayGui;
class MiningManager;
class BoosterManager;
class RewardButton;
}  // namespace strata

namespace strata::play {

struct GameView {
    static GameManager* Economy();
    static GamePlayGui* Screen();
    static MiningManager* Mine();
    static BoosterManager* Boosters();

    // The gameplay screen is up and its world is in place.
    static bool InPlay();
    static bool Shown(const GameObject* go) { return go && !go->IsDestroyed() && go->activeInHierarchy(); }
    // A finger at the control's centre lands on it (or on something inside it): it shows, lies
    // on the screen and nothing covers it.
    static bool Reachable(const GameObject* control);
    // Reachable and takes presses now.
    static bool Pressable(const Button* button);
    static Rect ScreenRect(const GameObject* go);
    static Rect ScreenBounds();
    static std::string PathOf(const GameObject* go) { return go ? go->Path() : std::string("<none>"); }

    // The panel on top of the stack, or nullptr when the stack is empty.
    static BasePanel* TopPanel();
    // Any panel over the mine: on the stack, the not-enough panel opened beside it, or the
    // consent dialog (reopened from the settings).
    static bool AnyPanelOpen();
    // The consent dialog's object while it shows, else nullptr.
    static GameObject* ConsentDialog();
    static bool NextWorldPanelShown();

    // The upgrade buttons in the HUD's order (earning, speed, hiring).
    static std::vector<Button*> UpgradeButtons();
    // Whether the game should let this upgrade be bought now (money against price, limits).
    static bool UpgradeAffordable(int index);
    static double UpgradePrice(int index);  // plain amount, for choosing the cheapest

    // The reward controls under an object that a finger can reach.
    static std::vector<RewardButton*> RewardControls(const GameObject* under);
    // The close control of a panel a finger would use (the back key presses the same one).
    static Button* Control(const GameObject* under, std::string_view name);

    static double Money();    // plain amount
    static long long Gems();  // credited and still counting up
    static int LayersComplete();
    static std::string Describe();  // one line of state for failure reports
};

}  // namespace strata::play
