#include "game/ui/FirstSessionHints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/economy/GameManager.h"
#include "game/ui/GamePlayGui.h"

#include <cmath>

namespace strata {

namespace {

// Asked every frame: kept between changes of the store.
const StoredValue& UpgradeDoneRow() {
    static const StoredValue row(FirstSessionHints::kUpgradeDoneKey);
    return row;
}
const StoredValue& TapDoneRow() {
    static const StoredValue row(FirstSessionHints::kTapDoneKey);
    return row;
}
bool Done(const StoredValue& row) { return row.GetInt(0) == 1; }

}  // namespace

void FirstSessionHints::Update() {
    const GameManager* gm = GameManager::Instance;
    const GamePlayGui* screen = GamePlayGui::Instance;
    // Stored at once; the next save of the game makes it durable with the rest.
    bool upgradeDone = Done(UpgradeDoneRow());
    if (!upgradeDone && gm && gm->earningIndex + gm->speedIndex + gm->countIndex > 3) {
        Prefs::SetInt(UpgradeDoneRow().key(), 1);
        upgradeDone = Done(UpgradeDoneRow());
    }
    if (gm && gm->isTap && !Done(TapDoneRow())) Prefs::SetInt(TapDoneRow().key(), 1);

    const bool calm = gm && gm->isLoadingDone && screen && screen->uiStack().empty();
    int hand = -1;
    if (calm && !upgradeDone)
        for (std::size_t i = 0; i < upgradeButtons.size() && i < hands.size(); ++i)
            if (upgradeButtons[i] && upgradeButtons[i]->IsInteractable()) {
                hand = static_cast<int>(i);
                break;
            }
    const int handBefore = _shownHand;
    ShowHand(hand);
    // Showing or hiding a hand runs the objects' callbacks, which could touch the store.
    if (_shownHand != handBefore) upgradeDone = Done(UpgradeDoneRow());
    if (mineHint) {
        const bool show = calm && upgradeDone && !Done(TapDoneRow());
        if (mineHint->activeSelf() != show) mineHint->SetActive(show);
    }
}

void FirstSessionHints::ShowHand(int index) {
    if (_restY.size() != hands.size()) {
        _restY.clear();
        for (RectTransform* h : hands) _restY.push_back(h ? h->anchoredPosition().y : 0.0f);
    }
    if (index != _shownHand) {
        for (std::size_t i = 0; i < hands.size(); ++i)
            if (hands[i]) hands[i]->gameObject->SetActive(static_cast<int>(i) == index);
        _shownHand = index;
        _bob = 0.0;
    }
    if (index < 0) return;
    // On real time, so the hand keeps pointing while the game stands still. The sine in double
    // precision: every build's library gives the same one, so the web plays the same game.
    _bob += static_cast<double>(Time::unscaledDeltaTime()) * bobSpeed;
    RectTransform* h = hands[static_cast<std::size_t>(index)];
    const Vector2 at = h->anchoredPosition();
    const double lift = static_cast<double>(bobHeight) * std::abs(std::sin(_bob));
    h->SetAnchoredPosition(Vector2(at.x, _restY[static_cast<std::size_t>(index)] + static_cast<float>(lift)));
}

void FirstSessionHints::Reflect() {
    Registrar<FirstSessionHints>("FirstSessionHints")
        .Field("upgradeButtons", &FirstSessionHints::upgradeButtons)
        .Field("hands", &FirstSessionHints::hands)
        .Field("mineHint", &FirstSessionHints::mineHint)
        .Field("bobHeight", &FirstSessionHints::bobHeight)
        .Field("bobSpeed", &FirstSessionHints::bobSpeed)
        .Property<int>("shownHand", [](const FirstSessionHints& h) { return h.shownHand(); });
}

}  // namespace strata
