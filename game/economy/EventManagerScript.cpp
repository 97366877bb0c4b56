/*
 * Raises the money event synchronously, in the order its handlers were added.
 */
#include "game/economy/EventManagerScript.h"

namespace strata {

void EventManagerScript::MoneyUpdateCalled() { OnMoneyUpdated.Raise(); }

}  // namespace strata
