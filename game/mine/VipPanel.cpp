/*
 * Works out the reward when the panel is enabled, shows it, and later pays that same stored
 * amount. Leaving with or without the reward runs through ClosePanel, where VipManager ends the
 * visit and times the next one.
 */
#include "game/mine/VipPanel.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Text.h"
#include "game/economy/GameManager.h"
#include "game/economy/Preferences.h"
#include "game/mine/ParticleManager.h"
#include "game/mine/VipManager.h"
#include "game/ui/NumberNotation.h"

namespace strata {

namespace {
constexpr int kCoinBursts = 2;
}

void VipPanel::OnEnable() {
    // Without a GameManager the previous amount is kept, and the text below shows that one.
    if (const GameManager* gm = GameManager::Instance)
        _rewardMoney = gm->GetUpgradesAverage() * Preferences::Instance().bonus_vip_average_upg_factor;
    if (rewardText) rewardText->text = NumberNotation::Text(_rewardMoney);
}

void VipPanel::GiveVipRewardToUser() {
    if (GameManager* gm = GameManager::Instance) gm->UpdateMoney(_rewardMoney);
    if (ParticleManager::Instance) ParticleManager::Instance->ShowCoinsParticle(kCoinBursts);
    // This also sends the VIP away, so no separate HideVip call is needed.
    ClosePanel();
}

void VipPanel::ClosePanel() {
    BasePanel::ClosePanel();
    if (VipManager::Instance) VipManager::Instance->HideVip();
}

void VipPanel::Reflect() {
    Registrar<VipPanel, BasePanel>("VipPanel")
        .Field("rewardText", &VipPanel::rewardText)
        .Field("_rewardMoney", &VipPanel::_rewardMoney)
        .Operation("GiveVipRewardToUser", &VipPanel::GiveVipRewardToUser)
        .Operation("ClosePanel", &VipPanel::ClosePanel);
}

}  // namespace strata
