#pragma once
// The player level bar under the counters: it fills over a span of game time, then gives way
// to the level-up button. The fill and the level are kept from one run of the game to the next.
//
// Saved keys (kind, default when absent):
//   LevelFillBarProgress   float   0    fill of a bar left unfinished; 0 once the bar completed
//   CurrentLevel           int     0    the player level
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace strata {

class Image;
class Text;

class HudScript : public Component {
public:
    GameObject* levelFillBarParent = nullptr;  // the bar and its text, shown while it fills
    GameObject* levelButton = nullptr;         // shown when the bar is full
    Image* levelFillBar = nullptr;
    Text* levelText = nullptr;

    static float LevelFillBarProgress();
    static void LevelFillBarProgress(float value);
    static int CurrentLevel();
    static void CurrentLevel(int value);

    // Seconds a bar takes when it starts from this stored fill.
    static int DurationFor(float progress);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void StartLevelFillBar(int timeToComplete);
    // The level text, in the language in force.
    void ShowLevel();
    void LevelUp();

    static constexpr const char* kLevelPrefix = "Lvl ";
    static constexpr int kFullBarSeconds = 30;

    static void Reflect();

private:
    void BarFull();

    TweenPtr _fill;
};

}  // namespace strata
