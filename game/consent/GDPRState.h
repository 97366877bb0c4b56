#pragma once
// Where the player stands on data-protection consent, as the publisher's consent path sees it.
#include "engine/reflect/Codec.h"

namespace strata {

enum class GDPRState { CONSENTED = 0, NONCONSENTED = 1, UNKNOWN = 2, NOTCONCERNED = 3 };

}  // namespace strata

STRATA_ENUM_NAMES(strata::GDPRState, "CONSENTED", "NONCONSENTED", "UNKNOWN", "NOTCONCERNED");
