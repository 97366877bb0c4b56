/*
 * Update fills a timer up to timeToBlink, then lights the dot at the current index and moves on,
 * while the tween begun in Start runs apart from the dots.
 */
#include "game/ui/blinkLoadingDots.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tweens.h"

namespace strata {

void blinkLoadingDots::Start() {
    // The loading count runs on real time; nothing reads it.
    Tweens::Float(0.0f, 100.0f, loadingDuration, [](float) {})
        ->SetEase(Ease::Linear)
        .SetUpdate(true)
        .SetLink(gameObject);
}

void blinkLoadingDots::Update() {
    if (_blinkTimer < timeToBlink) {
        _blinkTimer += Time::deltaTime();
        // The frame that fills the timer also returns here, so the dot lights on the next one.
        return;
    }
    if (blinkImages.empty()) return;
    // Brings the index back into range before it is used, in case the list was made shorter.
    if (_currentIndex < 0 || _currentIndex >= static_cast<int>(blinkImages.size())) _currentIndex = 0;
    if (GameObject* dot = blinkImages[static_cast<std::size_t>(_currentIndex)]) dot->SetActive(true);
    ++_currentIndex;
    _blinkTimer = 0.0f;
    // With three dots the third goes on and off within this one call, so the row shows one, two,
    // none.
    if (_currentIndex >= static_cast<int>(blinkImages.size())) {
        _currentIndex = 0;
        for (GameObject* dot : blinkImages)
            if (dot) dot->SetActive(false);
    }
}

void blinkLoadingDots::Reflect() {
    Registrar<blinkLoadingDots>("blinkLoadingDots")
        .Field("blinkImages", &blinkLoadingDots::blinkImages)
        .Field("timeToBlink", &blinkLoadingDots::timeToBlink)
        .Field("loadingDuration", &blinkLoadingDots::loadingDuration)
        .Field("_blinkTimer", &blinkLoadingDots::_blinkTimer)
        .Field("_currentIndex", &blinkLoadingDots::_currentIndex);
}

}  // namespace strata
