#pragma once
// The easing curves of tweens: progress 0..1 in, eased progress out (Back and Elastic overshoot).
#include "engine/reflect/Codec.h"

namespace strata {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack, OutBounce, OutElastic, InOutSine };

float Evaluate(Ease ease, float t);

}  // namespace strata

STRATA_ENUM_NAMES(strata::Ease, "Linear", "InQuad", "OutQuad", "InOutQuad", "OutCubic", "OutBack", "OutBounce",
                  "OutElastic", "InOutSine");
