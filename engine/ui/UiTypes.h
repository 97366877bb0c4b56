#pragma once
namespace strata {

// Registers every UI component with its fields and operations (bases before the types built
// on them).
void RegisterUiTypes();

}  // namespace strata
