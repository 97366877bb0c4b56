#pragma once
// The permanent earning booster: a rewarded video doubles every trip's earnings for 5 minutes;
// while that runs, a second video adds 15 minutes; then the button stays away until the
// booster ends. The countdown lives on the badge (PermanentEarningTimer).
#include "engine/core/Component.h"

namespace strata {

class Button;
class GameObject;
class PermanentEarningTimer;
class RewardButton;
class Text;

class PermanentEarningBonus : public Component {
public:
    inline static PermanentEarningBonus* Instance = nullptr;

    static constexpr float kFirstSeconds = 300.0f;
    static constexpr float kAddedSeconds = 900.0f;
    static constexpr float kCheckEvery = 5.0f;
    static constexpr float kReturnSeconds = 5.0f;
    static constexpr float kLabelRefreshSeconds = 3.0f;
    static constexpr float kBadgeAway = -300.0f;
    static constexpr float kBadgeMoveSeconds = 0.25f;

    PermanentEarningTimer* timer = nullptr;
    Text* permanentBoosterTimer = nullptr;  // the button's label
    Button* permanentEarningButton = nullptr;
    GameObject* permanentEarningTimerImage = nullptr;  // the badge

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RewardedToUser();
    void StopEarningBooster();
    void ShowEarningBooster();
    void UpdateLocalizedText();
    void DelayEnable();

    static void Reflect();

private:
    void BringButtonBack();

    RewardButton* _rewardButton = nullptr;
    bool _flagLate = false;
    float _lT = 0.0f;
};

}  // namespace strata
