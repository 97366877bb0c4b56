#pragma once
// Registers the reward components: the reward buttons and their list, and the reward panels
// of level-up, golden booster and offline earnings.
namespace strata {
void RegisterRewardTypes();
}
