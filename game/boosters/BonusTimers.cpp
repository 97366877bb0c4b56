#include "game/boosters/BonusTimers.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/text/Strings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boosters/BoosterManager.h"
#include "game/boosters/CountdownText.h"
#include "game/boosters/SavedCountdown.h"
#include "game/economy/GameManager.h"
#include "game/mine/MiningManager.h"

#include <algorithm>
#include <cmath>

namespace strata {

namespace {

const Phrase kAfterMinutes{"countdown.after_minutes", "m "};
const Phrase kAfterSeconds{"countdown.after_seconds", "s"};

std::string Factor(float factor) {
    const float whole = std::round(factor);
    if (std::fabs(factor - whole) < 1e-4f) return "x" + std::to_string(static_cast<long long>(whole));
    std::string text = std::to_string(factor);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return "x" + text;
}

void Show(RectTransform* chip, bool shown) {
    if (chip && chip->gameObject->activeSelf() != shown) chip->gameObject->SetActive(shown);
}

void SetText(Text* text, const std::string& value) {
    if (text && text->text != value) text->text = value;
}

}  // namespace

std::string BonusTimers::TimeText(float seconds) {
    // Rounded up, so the last second reads 00m 01s and 00m 00s only once the bonus is over.
    const float whole = std::ceil(std::max(0.0f, seconds));
    return CountdownText::MinutesSeconds(SavedCountdown::Seconds(whole), Strings::Get(kAfterMinutes),
                                         Strings::Get(kAfterSeconds));
}

void BonusTimers::Update() {
    const GameManager* economy = GameManager::Instance;
    const MiningManager* world = MiningManager::Instance;
    const float speedLeft = economy ? economy->SpeedBoosterSecondsLeft() : 0.0f;
    const float goldenLeft = world ? world->GoldenSecondsLeft() : 0.0f;
    const bool speedShown = speedLeft > 0.0f;
    const bool goldenShown = goldenLeft > 0.0f && economy && economy->isGoldenEffectEnable;

    Show(speedChip, speedShown);
    if (speedShown) {
        SetText(speedFactorText, "x2");
        SetText(speedTimerText, TimeText(speedLeft));
    }
    Show(goldenChip, goldenShown);
    if (goldenShown) {
        SetText(goldenFactorText, Factor(economy->goldenEarningFactor));
        SetText(goldenTimerText, TimeText(goldenLeft));
    }
    const BoosterManager* shop = BoosterManager::Instance;
    Layout(shop && shop->isBoostEnable, speedShown, goldenShown);
}

void BonusTimers::Layout(bool shopShown, bool speedShown, bool goldenShown) {
    // One row, left to right: the speed bonus, the shop boosters' strip, the golden dig. The
    // strip keeps the middle (its manager slides it in and out); without it the chips close up.
    const float stripHalf = shopShown && shopStrip ? shopStrip->sizeDelta().x * 0.5f + gap : gap * 0.5f;
    const bool alone = !shopShown && (speedShown != goldenShown);
    float extent = shopShown && shopStrip ? shopStrip->sizeDelta().x * 0.5f : 0.0f;
    auto place = [&](RectTransform* chip, bool shown, float side) {
        if (!chip || !shown) return;
        const float half = chip->sizeDelta().x * 0.5f;
        const float x = alone ? 0.0f : side * (stripHalf + half);
        const Vector2 at(x, BoosterManager::kStripShown);
        // Placed only when it moves: a placement makes the screen rectangles be worked out anew.
        if (chip->anchoredPosition().x != at.x || chip->anchoredPosition().y != at.y) chip->SetAnchoredPosition(at);
        extent = std::max(extent, std::fabs(x) + half);
    };
    place(speedChip, speedShown, -1.0f);
    place(goldenChip, goldenShown, 1.0f);

    // The row is centred on this object, which is anchored to the top middle of the canvas: a
    // canvas narrower than the row gets the whole row smaller rather than cut at its sides.
    float scale = 1.0f;
    const Canvas* canvas = gameObject->GetComponentInParent<Canvas>();
    if (canvas) canvas = canvas->rootCanvas();
    if (canvas && extent > 0.0f) {
        const float room = canvas->size().x * 0.5f - margin;
        if (room > 0.0f && extent > room) scale = room / extent;
    }
    if (transform->localScale.x != scale) transform->localScale = Vector3(scale, scale, 1.0f);
}

void BonusTimers::Reflect() {
    Registrar<BonusTimers>("BonusTimers")
        .Field("shopStrip", &BonusTimers::shopStrip)
        .Field("speedChip", &BonusTimers::speedChip)
        .Field("speedFactorText", &BonusTimers::speedFactorText)
        .Field("speedTimerText", &BonusTimers::speedTimerText)
        .Field("goldenChip", &BonusTimers::goldenChip)
        .Field("goldenFactorText", &BonusTimers::goldenFactorText)
        .Field("goldenTimerText", &BonusTimers::goldenTimerText)
        .Field("gap", &BonusTimers::gap)
        .Field("margin", &BonusTimers::margin);
}

}  // namespace strata
