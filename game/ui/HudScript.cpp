/*
 * Runs the timed level bar as a cycle. Awake turns the stored fill into a remaining time and
 * starts a tween; when the tween completes, the bar gives way to the level-up button, and LevelUp
 * raises the level and starts the next bar. Fill and level live in Prefs rather than in members,
 * so each step writes the store before a later one reads it.
 */
#include "game/ui/HudScript.h"

#include "engine/reflect/Reflect.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/economy/GameManager.h"
#include "game/ui/UiAnalytics.h"

#include <cmath>
#include <string>

namespace strata {

namespace {
const Phrase kLevel{"hud.level_bar_prefix", HudScript::kLevelPrefix};
}  // namespace

namespace {

constexpr const char* kProgressKey = "LevelFillBarProgress";
constexpr const char* kLevelKey = "CurrentLevel";

}  // namespace

float HudScript::LevelFillBarProgress() { return Prefs::GetFloat(kProgressKey, 0.0f); }
void HudScript::LevelFillBarProgress(float value) { Prefs::SetFloat(kProgressKey, value); }
int HudScript::CurrentLevel() { return Prefs::GetInt(kLevelKey, 0); }
void HudScript::CurrentLevel(int value) { Prefs::SetInt(kLevelKey, value); }

// For example, 0.47 gives 4.7 tenths, cut to 4, so 30 - 3 * 4 = 18 seconds remain. A full bar
// gives 0 seconds.
int HudScript::DurationFor(float progress) {
    // A bar barely begun starts over; otherwise every tenth already filled saves 3 seconds.
    if (static_cast<double>(progress) <= 0.1) return kFullBarSeconds;
    float tenths = progress * 10.0f;
    // NaN fails the comparison above and gets this far; converting it to int would be undefined.
    if (!std::isfinite(tenths)) return kFullBarSeconds;
    int filled = static_cast<int>(std::trunc(std::fmin(tenths, 10.0f)));
    return kFullBarSeconds - 3 * filled;
}

void HudScript::Awake() {
    StartLevelFillBar(DurationFor(LevelFillBarProgress()));
    if (GameManager* economy = GameManager::Instance) economy->currentLevel = CurrentLevel();
}

void HudScript::OnDisable() {
    if (levelFillBar) LevelFillBarProgress(levelFillBar->fillAmount());
}

void HudScript::OnDestroy() {
    // The completion callback captures this object, so the tween must not outlive it.
    if (_fill) _fill->Kill();
}

void HudScript::ShowLevel() {
    if (levelText) levelText->text = Strings::Get(kLevel) + std::to_string(CurrentLevel());
}

void HudScript::StartLevelFillBar(int timeToComplete) {
    if (_fill) _fill->Kill();  // a bar started over must not complete the old one
    if (levelButton) levelButton->SetActive(false);
    if (levelFillBarParent) levelFillBarParent->SetActive(true);
    ShowLevel();
    if (!levelFillBar) return;
    levelFillBar->SetFillAmount(LevelFillBarProgress());
    // A negative time is raised to 0.
    _fill = UiTweens::Fill(levelFillBar, 1.0f, static_cast<float>(timeToComplete > 0 ? timeToComplete : 0));
    _fill->OnComplete([this] { BarFull(); });
}

void HudScript::BarFull() {
    if (levelButton) levelButton->SetActive(true);
    if (levelFillBarParent) levelFillBarParent->SetActive(false);
    // StartLevelFillBar reads its starting fill from the store, so this zero lets the bar begun by
    // LevelUp start empty.
    LevelFillBarProgress(0.0f);
}

void HudScript::LevelUp() {
    // Stored before the bar restarts, because ShowLevel reads the level back from Prefs.
    CurrentLevel(CurrentLevel() + 1);
    int level = CurrentLevel();
    if (GameManager* economy = GameManager::Instance) economy->currentLevel = level;
    StartLevelFillBar(kFullBarSeconds);
    if (level % 5 == 0) UiAnalytics::LogLevelAchieved(level);
}

void HudScript::Reflect() {
    Registrar<HudScript>("HudScript")
        .Field("levelFillBarParent", &HudScript::levelFillBarParent)
        .Field("levelButton", &HudScript::levelButton)
        .Field("levelFillBar", &HudScript::levelFillBar)
        .Field("levelText", &HudScript::levelText)
        .Property<float>(
            "LevelFillBarProgress", [](const HudScript&) { return LevelFillBarProgress(); },
            [](HudScript&, float v) { LevelFillBarProgress(v); })
        .Property<int>(
            "CurrentLevel", [](const HudScript&) { return CurrentLevel(); }, [](HudScript&, int v) { CurrentLevel(v); })
        .Operation("StartLevelFillBar", &HudScript::StartLevelFillBar)
        .Operation("LevelUp", &HudScript::LevelUp);
}

}  // namespace strata
