#pragma once
// Pools of effect objects, made once and reused in turn: stone chips where an axe hits,
// earning pop-ups where a trip pays, stars on a gem stone, and the coin and gem flights of the
// screen. Nothing is created or destroyed while playing.
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace strata {

class ParticleManager : public Component {
public:
    inline static ParticleManager* Instance = nullptr;

    std::vector<GameObject*> moveAbleCoins;     // coin flights (screen objects), used in turn
    std::vector<GameObject*> moveAbleGems;      // gem flights, full
    std::vector<GameObject*> moveAbleGemsLess;  // gem flights, smaller
    std::vector<GameObject*> coinsParticles;    // coin bursts; a reward shows the first few
    std::string stoneParticle;                  // prefab of a stone chip burst
    std::string earningPopUp;                   // prefab of the floating "+amount" text
    std::string starParticle;                   // prefab of the gem stone's stars

    void ShowStoneParticle(Vector3 position);
    void ShowEarningCount(Vector3 position);
    void ShowStarParticle(Transform* parent);
    void ShowMoveAbleCoins();
    void ShowMoveAbleGems(bool showLess);
    void ShowCoinsParticle(int length);

    const std::vector<GameObject*>& stonePool() const { return _stoneParticleList; }
    const std::vector<GameObject*>& earningPool() const { return _earningParticleList; }
    const std::vector<GameObject*>& starPool() const { return _starParticle; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect();

private:
    // When the entries of a pool hide again. Entries are shown in ring order with one lifetime,
    // so the shown ones form one run from `oldest`, and expire in that order.
    struct Ring {
        std::vector<double> hideAt;  // game time, 0 while hidden
        int oldest = 0;
        int live = 0;
    };
    void Fill(std::vector<GameObject*>& pool, Ring& ring, const std::string& prefab, int count);
    static void Show(const std::vector<GameObject*>& pool, Ring& ring, int index, float lifetime);
    // `home`: where an expired entry goes back to (the stars, which are lent to other objects).
    static void HideExpired(const std::vector<GameObject*>& pool, Ring& ring, double now, Transform* home = nullptr);

    std::vector<GameObject*> _stoneParticleList;
    std::vector<GameObject*> _earningParticleList;
    std::vector<GameObject*> _starParticle;
    Ring _stoneRing, _earningRing, _starRing;
    int _coinsIndex = 0;
    int _gemsIndex = 0;
    int _stoneCount = 0;
    int _earningCount = 0;
    int _starEffectCount = 0;
};

}  // namespace strata
