/*
 * Staggers the icons' speeds once on wake; each enable then restarts the icons and the timer that
 * hides the group.
 */
#include "game/ui/CoinMovement.h"

#include "engine/reflect/Reflect.h"
#include "game/ui/CoinsMove.h"

namespace strata {

namespace {
constexpr const char* kHide = "HideGroup";
}

void CoinMovement::Awake() {
    for (CoinsMove* coin : coins) {
        if (!coin) continue;
        coin->moveSpeed = startSpeed;
        // startSpeed is used up as a running value: from 500 with steps of 50, three icons get
        // 500, 550 and 600, leaving 650.
        startSpeed += addSpeed;
    }
}

void CoinMovement::OnEnable() {
    // An icon switches itself off on arrival, so it needs switching on again.
    for (CoinsMove* coin : coins)
        if (coin) coin->gameObject->SetActive(true);
    // Shown again before it hid: the new flight gets its full time.
    CancelInvoke(kHide);
    Invoke([this] { gameObject->SetActive(false); }, static_cast<float>(disableTime), kHide);
}

void CoinMovement::Reflect() {
    Registrar<CoinMovement>("CoinMovement")
        .Field("coins", &CoinMovement::coins)
        .Field("startSpeed", &CoinMovement::startSpeed)
        .Field("addSpeed", &CoinMovement::addSpeed)
        .Field("disableTime", &CoinMovement::disableTime);
}

}  // namespace strata
