#pragma once
// Registers the mine's component types (world, layers, miners, effects).
namespace strata {
void RegisterMineTypes();
}
