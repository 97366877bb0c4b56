/*
 * Copies the booster manager's countdown text onto its own label each frame, and leaves the old
 * text standing while the manager or either label is missing.
 */
#include "game/boosters/RewardPanel.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Text.h"
#include "game/boosters/BoosterManager.h"

namespace strata {

void RewardPanel::Update() {
    BoosterManager* manager = BoosterManager::Instance;
    if (!timerText || !manager || !manager->timerText) return;
    timerText->text = manager->timerText->text;
}

void RewardPanel::Reflect() { Registrar<RewardPanel>("RewardPanel").Field("timerText", &RewardPanel::timerText); }

}  // namespace strata
