/*
 * Fills three pools at Awake and then only shows, moves and hides their entries, so effects cost
 * no creation during play. Each Show method takes the entry at its own cursor, places it, hands it
 * to Show to stamp its hide time, and steps the cursor round the pool. Update lifts the live
 * earning texts and then lets HideExpired retire whatever has run out. The coin and gem flights
 * and the coin bursts are not pooled here: they come from lists set from outside, are just
 * switched on, and nothing in this code switches them off again.
 */
#include "game/mine/ParticleManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/graphics/Graphics.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tweens.h"
#include "game/economy/GameManager.h"
#include "game/ui/Accessibility.h"
#include "game/ui/NumberNotation.h"

namespace strata {

namespace {
constexpr int kStoneChips = 50;
constexpr int kEarningPopUps = 50;
constexpr int kStars = 10;
constexpr float kPopUpSeconds = 1.0f;
constexpr float kPopUpRise = 2.0f;  // units per second
const Color kGoldenText{1.0f, 0.0f, 0.0f, 1.0f};

// How long a shown effect stays: its particle system's duration, else a second.
float Lifetime(const GameObject* go) {
    // The result is above zero in either branch, which Show and HideExpired depend on: a hide time
    // of 0 means hidden.
    if (const auto* ps = go->GetComponentInChildren<ParticleSystem>(true))
        return ps->duration > 0 ? ps->duration : 1.0f;
    return 1.0f;
}
}  // namespace

void ParticleManager::Awake() {
    // The first manager to wake keeps the Instance slot; a later one still fills pools of its own
    // but does not replace it.
    if (!Instance) Instance = this;
    // The economy's gem credit shows its flight through here.
    GameManager::onShowMoveAbleGems = [](bool showLess) {
        // Instance is looked up at call time instead of capturing this, so the hook does nothing
        // once the manager is gone.
        if (Instance) Instance->ShowMoveAbleGems(showLess);
    };
    Fill(_stoneParticleList, _stoneRing, stoneParticle, kStoneChips);
    Fill(_earningParticleList, _earningRing, earningPopUp, kEarningPopUps);
    Fill(_starParticle, _starRing, starParticle, kStars);
}

void ParticleManager::OnDestroy() {
    // Only the manager that holds the slot may clear it and the hook; another one going away must
    // leave both working.
    if (Instance != this) return;
    Instance = nullptr;
    GameManager::onShowMoveAbleGems = nullptr;
}

void ParticleManager::Fill(std::vector<GameObject*>& pool, Ring& ring, const std::string& prefab, int count) {
    if (prefab.empty()) return;
    for (int i = 0; i < count; ++i) {
        GameObject* go = Engine::Current().Instantiate(prefab);
        // A failed prefab leaves a shorter or empty pool. That is why the cursors wrap at the
        // pool's real size, not at the constants, and each Show method first checks for an empty
        // pool.
        if (!go) break;  // the engine has said why
        go->transform.SetParent(transform, true);
        go->SetActive(false);
        pool.push_back(go);
    }
    // One hide time per entry actually made; Show and HideExpired index both vectors with the same
    // number.
    ring.hideAt.assign(pool.size(), 0.0);
}

// Expects index to be the pool's cursor, advancing by one per call. The live entries then end just
// before the cursor, so a live entry found there means the pool is full and that entry is the
// oldest. With 10 stars all live and the cursor at 3, entry 3 gets a new hide time, oldest becomes
// 4 and live stays 10.
void ParticleManager::Show(const std::vector<GameObject*>& pool, Ring& ring, int index, float lifetime) {
    const std::size_t i = static_cast<std::size_t>(index);
    if (ring.hideAt[i] == 0) {
        if (ring.live++ == 0) ring.oldest = index;
    } else if (index == ring.oldest) {
        // Every entry is showing: the oldest is moved to the new place and becomes the newest.
        ring.oldest = (index + 1) % static_cast<int>(pool.size());
    }
    ring.hideAt[i] = Time::timeAsDouble() + lifetime;
    pool[i]->SetActive(true);
}

void ParticleManager::HideExpired(const std::vector<GameObject*>& pool, Ring& ring, double now, Transform* home) {
    // Stops at the first entry still due to show, without looking further. This is right only
    // while entries expire in ring order, so giving entries of one pool different lifetimes would
    // keep some visible too long.
    while (ring.live > 0 && ring.hideAt[static_cast<std::size_t>(ring.oldest)] <= now) {
        ring.hideAt[static_cast<std::size_t>(ring.oldest)] = 0;
        GameObject* entry = pool[static_cast<std::size_t>(ring.oldest)];
        entry->SetActive(false);
        // Without a home the entry keeps its parent, as the chips and earning texts never leave
        // this object.
        if (home) entry->transform.SetParent(home, true);
        ring.oldest = (ring.oldest + 1) % static_cast<int>(pool.size());
        --ring.live;
    }
}

void ParticleManager::ShowStoneParticle(Vector3 position) {
    if (_stoneParticleList.empty() || Accessibility::ReducedMotion()) return;
    GameObject* chip = _stoneParticleList[static_cast<std::size_t>(_stoneCount)];
    chip->transform.SetPosition(position);
    Show(_stoneParticleList, _stoneRing, _stoneCount, Lifetime(chip));
    _stoneCount = (_stoneCount + 1) % static_cast<int>(_stoneParticleList.size());
}

void ParticleManager::ShowEarningCount(Vector3 position) {
    // No reduced-motion check here, unlike the other effects: the amount is information, so it
    // still shows and Update merely keeps it from rising.
    if (_earningParticleList.empty()) return;
    GameObject* popUp = _earningParticleList[static_cast<std::size_t>(_earningCount)];
    // Also undoes the rise of the entry's previous showing, about 2 units over its one second.
    popUp->transform.SetPosition(position);
    if (auto* text = popUp->GetComponentInChildren<TextMesh>(true)) {
        // The trip's credit, as the economy pays it.
        if (const GameManager* gm = GameManager::Instance) {
            text->text = "+" + NumberNotation::Text(gm->TripEarning());
            text->color = gm->isGoldenEffectEnable ? kGoldenText : Color::White();
        }
    }
    Show(_earningParticleList, _earningRing, _earningCount, kPopUpSeconds);
    _earningCount = (_earningCount + 1) % static_cast<int>(_earningParticleList.size());
}

void ParticleManager::ShowStarParticle(Transform* parent) {
    if (_starParticle.empty()) return;
    GameObject* star = _starParticle[static_cast<std::size_t>(_starEffectCount)];
    // The star rides on the given parent, at its origin; with no parent it stays under the
    // manager.
    star->transform.SetParent(parent ? parent : transform, false);
    star->transform.localPosition = Vector3(0, 0, 0);
    Show(_starParticle, _starRing, _starEffectCount, Lifetime(star));
    _starEffectCount = (_starEffectCount + 1) % static_cast<int>(_starParticle.size());
}

void ParticleManager::ShowMoveAbleCoins() {
    // Under reduced motion the counter's new amount is all that shows.
    if (moveAbleCoins.empty() || Accessibility::ReducedMotion()) return;
    _coinsIndex %= static_cast<int>(moveAbleCoins.size());
    if (GameObject* coins = moveAbleCoins[static_cast<std::size_t>(_coinsIndex)]) coins->SetActive(true);
    _coinsIndex = (_coinsIndex + 1) % static_cast<int>(moveAbleCoins.size());
}

void ParticleManager::ShowMoveAbleGems(bool showLess) {
    std::vector<GameObject*>& gems = showLess ? moveAbleGemsLess : moveAbleGems;
    if (gems.empty() || Accessibility::ReducedMotion()) return;
    // One cursor serves both lists, which may differ in size.
    _gemsIndex %= static_cast<int>(gems.size());
    if (GameObject* flight = gems[static_cast<std::size_t>(_gemsIndex)]) flight->SetActive(true);
    _gemsIndex = (_gemsIndex + 1) % static_cast<int>(gems.size());
}

void ParticleManager::ShowCoinsParticle(int length) {
    if (Accessibility::ReducedMotion()) return;
    // A negative length is raised to 0 before the cast; as an unsigned number, -1 would be huge
    // and light up every burst.
    std::size_t n = std::min(coinsParticles.size(), static_cast<std::size_t>(std::max(0, length)));
    for (std::size_t i = 0; i < n; ++i)
        if (coinsParticles[i]) coinsParticles[i]->SetActive(true);
    ShowMoveAbleCoins();
}

void ParticleManager::Update() {
    const double now = Time::timeAsDouble();
    // Under reduced motion the earning text stays where the trip paid.
    if (_earningRing.live > 0 && !Tweens::ReducedMotion()) {
        const float rise = kPopUpRise * Time::deltaTime();
        const int n = static_cast<int>(_earningParticleList.size());
        // Walks the live run from the oldest entry and wraps at the end: with oldest 48, live 4
        // and 50 entries it lifts 48, 49, 0 and 1.
        for (int k = 0; k < _earningRing.live; ++k)
            _earningParticleList[static_cast<std::size_t>((_earningRing.oldest + k) % n)]->transform.localPosition.y +=
                rise;
    }
    HideExpired(_stoneParticleList, _stoneRing, now);
    HideExpired(_earningParticleList, _earningRing, now);
    // A star comes home when it is over, so it does not go when the gem stone it shone on goes.
    HideExpired(_starParticle, _starRing, now, transform);
}

void ParticleManager::Reflect() {
    // Pools and cursors are registered but the rings are not, so hide times are not visible
    // through these fields.
    Registrar<ParticleManager>("ParticleManager")
        .Field("moveAbleCoins", &ParticleManager::moveAbleCoins)
        .Field("moveAbleGems", &ParticleManager::moveAbleGems)
        .Field("moveAbleGemsLess", &ParticleManager::moveAbleGemsLess)
        .Field("coinsParticles", &ParticleManager::coinsParticles)
        .Field("stoneParticle", &ParticleManager::stoneParticle)
        .Field("earningPopUp", &ParticleManager::earningPopUp)
        .Field("starParticle", &ParticleManager::starParticle)
        .Field("_stoneParticleList", &ParticleManager::_stoneParticleList)
        .Field("_earningParticleList", &ParticleManager::_earningParticleList)
        .Field("_starParticle", &ParticleManager::_starParticle)
        .Field("_coinsIndex", &ParticleManager::_coinsIndex)
        .Field("_gemsIndex", &ParticleManager::_gemsIndex)
        .Field("_stoneCount", &ParticleManager::_stoneCount)
        .Field("_earningCount", &ParticleManager::_earningCount)
        .Field("_starEffectCount", &ParticleManager::_starEffectCount)
        .Operation("ShowStoneParticle", &ParticleManager::ShowStoneParticle)
        .Operation("ShowEarningCount", &ParticleManager::ShowEarningCount)
        .Operation("ShowStarParticle", &ParticleManager::ShowStarParticle)
        .Operation("ShowMoveAbleCoins", &ParticleManager::ShowMoveAbleCoins)
        .Operation("ShowMoveAbleGems", &ParticleManager::ShowMoveAbleGems)
        .Operation("ShowCoinsParticle", &ParticleManager::ShowCoinsParticle);
}

}  // namespace strata
