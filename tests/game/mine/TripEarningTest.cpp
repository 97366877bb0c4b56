// One trip's pay is shown in two places and credited in a third: the pop-up over the mine, the
// floating text over the miner and the money total must always tell the same amount.
#include "MineFixture.h"

#include "engine/graphics/Graphics.h"
#include "game/boosters/PermanentEarningBonus.h"
#include "game/ui/TextMovement.h"

using namespace strata;
using namespace strata::test;

namespace {

class TripEarningTest : public MineTest {
protected:
    // The floating text as the miner prefab carries it: a text that TextMovement fills when shown.
    std::string FloatingText() {
        GameObject* floating = engine.CreateGameObject("FloatingText");
        floating->SetActive(false);
        auto* label = floating->AddComponent<TextMesh>();
        auto* movement = floating->AddComponent<TextMovement>();
        movement->text = label;
        movement->target = &floating->transform;
        floating->SetActive(true);
        return label->text;
    }

    // The earning pop-up of the next pool entry, without its "+".
    std::string PopUpText() {
        GameObject* popUp = ParticleManager::Instance->earningPool()[static_cast<std::size_t>(_popUps++)];
        ParticleManager::Instance->ShowEarningCount(Vector3(0, 0, 0));
        const std::string text = popUp->GetComponentInChildren<TextMesh>(true)->text;
        EXPECT_EQ(text.substr(0, 1), "+");
        return text.substr(1);
    }

    // What one trip adds to a total of zero.
    std::string Credited() {
        Economy().totalMoney = Money();
        Economy().UpdateMoney();
        return Economy().totalMoney.ToString();
    }

    int _popUps = 0;
};

TEST_F(TripEarningTest, ThePopUpTheFloatingTextAndTheCreditAgree) {
    enum class Speed { None, ShopBooster, RewardedSpeed, Tap };
    struct Case {
        const char* name;
        Money earning;
        Speed speed;
        bool golden;     // the golden dig of the world
        bool permanent;  // the permanent earning booster
        const char* pay;
    };
    const Case cases[] = {
        {"plain", Money(500.0), Speed::None, false, false, "500"},
        {"shop speed booster", Money(500.0), Speed::ShopBooster, false, false, "500"},
        {"rewarded speed booster", Money(520.0), Speed::RewardedSpeed, false, false, "520"},
        {"tap boost", Money(500.0), Speed::Tap, false, false, "500"},
        {"golden dig", Money(500.0), Speed::None, true, false, "2.0K"},
        {"permanent booster", Money(520.0), Speed::None, false, true, "1.0K"},
        {"golden dig and permanent booster", Money(500.0), Speed::None, true, true, "4.0K"},
        {"all at once", Money(500.0), Speed::ShopBooster, true, true, "4.0K"},
        // The factors multiply the mantissa before the prefix is normalised.
        {"a large earning, golden and permanent", Money(999.0, MoneyPrefix::K), Speed::None, true, true, "8.0M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        _popUps = 0;
        Economy().updatedRewardAmount = c.earning;
        switch (c.speed) {
            case Speed::None: break;
            case Speed::ShopBooster: Economy().UpdateBooster(2); break;
            case Speed::RewardedSpeed: Economy().ActivateSpeedBooster(); break;
            case Speed::Tap: Economy().SetBooster(2); break;
        }
        if (c.golden) World().ShowGoldenEffect();
        if (c.permanent) {
            GameObject* booster = engine.CreateGameObject("PermanentEarning");
            booster->AddComponent<PermanentEarningBonus>()->RewardedToUser();
        }

        EXPECT_EQ(Economy().TripEarning().ToString(), c.pay);
        EXPECT_EQ(PopUpText(), c.pay);
        EXPECT_EQ(FloatingText(), c.pay);
        EXPECT_EQ(Credited(), c.pay);
    }
}

}  // namespace
