/*
 * Opens the shop at its top and scrolls it to a section on request. Each move first ends the
 * scroll in progress, so an older tween does not pull the list away from the new position. A
 * request for the gem section also makes the gem offers pulse.
 */
#include "game/boosters/ShopPanel.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/AnalyticEvents.h"
#include "game/boosters/BoosterEvents.h"
#include "game/ui/Accessibility.h"

namespace strata {

void ShopPanel::OpenPanel() {
    BasePanel::OpenPanel();
    if (scrollRect) {
        Tweens::Kill(scrollRect);
        scrollRect->SetVerticalNormalizedPosition(1.0f);
    }
    BoosterEvents::Send([](AnalyticEvents& a) { a.Log_shopOpen_shownEvent(); });
}

void ShopPanel::ClosePanel() { BasePanel::ClosePanel(); }

// Position 1 is the gem section and 0 the instant cash; other values jump to the bottom without a
// tween.
void ShopPanel::ScrollToPosition(int position) {
    if (!scrollRect) return;
    Tweens::Kill(scrollRect);
    if (position != 0 && position != 1) {
        scrollRect->SetVerticalNormalizedPosition(0.0f);
        return;
    }
    // Both scrolls begin at the top. With the default gemLocation of 1.0 the list then stays where
    // it is, and the pulse alone marks the offers.
    scrollRect->SetVerticalNormalizedPosition(1.0f);
    float target = static_cast<float>(position == 1 ? gemLocation : coinLocation);
    float seconds = position == 1 ? kGemScrollSeconds : kCoinScrollSeconds;
    UiTweens::ScrollVertical(scrollRect, target, seconds)->SetEase(Ease::Linear);
    if (position == 1) PulseGemOffers();
}

void ShopPanel::PulseGemOffers() {
    // Under reduced motion the scroll to the offers is enough.
    if (Accessibility::ReducedMotion()) return;
    // Each offer waits 0.25 s for the scroll, then takes 4 x 0.15 = 0.6 s, so the pulse ends after
    // 0.85 s.
    for (GameObject* offer : gemOffers) {
        if (!offer) continue;
        Transform* t = &offer->transform;
        Tweens::Kill(t);
        // A pulse cut short can leave the offer enlarged; without this reset the next one would
        // start from that size and return to it.
        t->localScale = Vector3(1, 1, 1);
        // Out and back twice; on real time, like the panel's own pop-in.
        Tweens::Scale(t, Vector3(kPulseScale, kPulseScale, 1.0f), kPulseSeconds)
            ->SetDelay(kGemScrollSeconds)
            .SetLoops(4, LoopType::Yoyo)
            .SetUpdate(true)
            .SetLink(offer);
    }
}

void ShopPanel::Reflect() {
    Registrar<ShopPanel, BasePanel>("ShopPanel")
        .Field("scrollRect", &ShopPanel::scrollRect)
        .Field("gemLocation", &ShopPanel::gemLocation)
        .Field("coinLocation", &ShopPanel::coinLocation)
        .Field("gemOffers", &ShopPanel::gemOffers)
        .Operation("OpenPanel", &ShopPanel::OpenPanel)
        .Operation("ClosePanel", &ShopPanel::ClosePanel)
        .Operation("ScrollToPosition", &ShopPanel::ScrollToPosition);
}

}  // namespace strata
