#pragma once
// Registers every component type of the engine and the game with the reflection registry.
// Call once before the first scene loads; calling again is harmless.
namespace strata {
void RegisterAllTypes();
}
