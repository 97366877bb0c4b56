#pragma once
// Registers the components of the shop boosters, the timed offers and the countdowns.
namespace strata {
void RegisterBoosterTypes();
}
