/*
 * Builds ready-made particle settings, one function for each effect. Every call returns a new
 * EmitterConfig by value and keeps no state, so a caller can adjust its copy without touching the
 * next one. The designated initialisers must stay in the order EmitterConfig declares its fields.
 * A field left out takes its default there, so changing a default also changes each preset that
 * doesn't name it. In all of them the end alpha is lower than the start alpha.
 */
#include "render/EmitterPresets.h"

namespace strata {

// Each preset names only what differs from EmitterConfig's defaults, in the order the fields are
// declared, so the effects read side by side as one table.

EmitterConfig EmitterPresets::StoneChips(glm::vec3 stoneColor) {
    // The 0.85 darkens only the colour, as alpha is given separately: a stone of grey 0.6 ends at
    // grey 0.51 with alpha 0.
    return {.shape = SpriteShape::Chip,
            .burstCount = 8,
            .lifetimeMin = 0.5f,
            .lifetimeMax = 0.9f,
            .speedMin = 2.0f,
            .speedMax = 4.0f,
            .spreadDegrees = 55.0f,
            .gravity = 12.0f,
            .sizeStart = 0.2f,
            .sizeEnd = 0.14f,
            .colorStart = glm::vec4(stoneColor, 1.0f),
            .colorEnd = glm::vec4(stoneColor * 0.85f, 0.0f),
            .spinMax = 8.0f};
}

// The colour stays the same from start to end. Only the alpha falls, from 0.45 to 0, while the
// size grows from 0.35 to 0.9, so a puff thins out as it widens. Gravity has the opposite sign to
// the other presets that set it.
EmitterConfig EmitterPresets::Dust(glm::vec3 color) {
    return {.shape = SpriteShape::Soft,
            .burstCount = 6,
            .lifetimeMin = 0.8f,
            .lifetimeMax = 1.6f,
            .speedMin = 0.3f,
            .speedMax = 0.9f,
            .spreadDegrees = 80.0f,
            .spawnExtent = glm::vec3(0.15f),
            .gravity = -0.3f,
            .drag = 1.5f,
            .sizeStart = 0.35f,
            .sizeEnd = 0.9f,
            .colorStart = glm::vec4(color, 0.45f),
            .colorEnd = glm::vec4(color, 0.0f)};
}

// Names a drag but no gravity, so gravity is whatever EmitterConfig defaults to.
EmitterConfig EmitterPresets::Stars() {
    return {.shape = SpriteShape::Star,
            .additive = true,
            .burstCount = 12,
            .lifetimeMin = 0.6f,
            .lifetimeMax = 1.1f,
            .speedMin = 1.5f,
            .speedMax = 3.0f,
            .spreadDegrees = 180.0f,
            .drag = 2.5f,
            .sizeStart = 0.3f,
            .sizeEnd = 0.05f,
            .colorStart = {1.0f, 0.9f, 0.45f, 1.0f},
            .colorEnd = {1.0f, 0.6f, 0.2f, 0.0f},
            .spinMax = 4.0f};
}

// Stars scaled up: 40 particles instead of 12, starting at size 0.9 instead of 0.3, with a gravity
// set as well.
EmitterConfig EmitterPresets::Celebration() {
    return {.shape = SpriteShape::Star,
            .additive = true,
            .burstCount = 40,
            .lifetimeMin = 1.0f,
            .lifetimeMax = 1.8f,
            .speedMin = 5.0f,
            .speedMax = 9.0f,
            .spreadDegrees = 50.0f,
            .gravity = 7.0f,
            .drag = 0.6f,
            .sizeStart = 0.9f,
            .sizeEnd = 0.35f,
            .sizeJitter = 0.3f,
            .colorStart = {1.0f, 0.88f, 0.35f, 1.0f},
            .colorEnd = {1.0f, 0.55f, 0.15f, 0.0f},
            .spinMax = 5.0f};
}

// The end alpha is 0.6 and not 0, so a coin is still visible when its life ends.
EmitterConfig EmitterPresets::Coins() {
    return {.shape = SpriteShape::Coin,
            .burstCount = 6,
            .lifetimeMin = 0.7f,
            .lifetimeMax = 1.0f,
            .speedMin = 2.5f,
            .speedMax = 4.0f,
            .spreadDegrees = 30.0f,
            .gravity = 9.0f,
            .sizeStart = 0.35f,
            .sizeEnd = 0.3f,
            .sizeJitter = 0.1f,
            .colorStart = {1.0f, 1.0f, 1.0f, 1.0f},
            .colorEnd = {1.0f, 1.0f, 1.0f, 0.6f}};
}

// Equal lifetime bounds, zero speeds and zero jitter take out the variation, so the one ring grows
// from 0.1 to 0.8 on the spot.
EmitterConfig EmitterPresets::Tap() {
    return {.shape = SpriteShape::Ring,
            .additive = true,
            .burstCount = 1,
            .lifetimeMin = 0.35f,
            .lifetimeMax = 0.35f,
            .speedMin = 0.0f,
            .speedMax = 0.0f,
            .sizeStart = 0.1f,
            .sizeEnd = 0.8f,
            .sizeJitter = 0.0f,
            .colorStart = {1.0f, 1.0f, 1.0f, 0.9f},
            .colorEnd = {1.0f, 1.0f, 1.0f, 0.0f}};
}

// The one preset that sets a rate, next to a burst of one.
EmitterConfig EmitterPresets::Glints() {
    return {.shape = SpriteShape::Sparkle,
            .additive = true,
            .burstCount = 1,
            .rate = 1.5f,
            .lifetimeMin = 0.4f,
            .lifetimeMax = 0.7f,
            .speedMin = 0.0f,
            .speedMax = 0.0f,
            .spawnExtent = glm::vec3(0.35f),
            .sizeStart = 0.45f,
            .sizeEnd = 0.0f,
            .colorStart = {0.8f, 1.0f, 1.0f, 1.0f},
            .colorEnd = {0.6f, 0.9f, 1.0f, 0.0f}};
}

// Shares its colours, lifetimes and spawn extent with Glints; keep the two in step.
EmitterConfig EmitterPresets::Gems() {
    return {.shape = SpriteShape::Sparkle,
            .additive = true,
            .burstCount = 8,
            .lifetimeMin = 0.4f,
            .lifetimeMax = 0.7f,
            .speedMin = 1.5f,
            .speedMax = 3.0f,
            .spreadDegrees = 70.0f,
            .spawnExtent = glm::vec3(0.35f),
            .gravity = 4.0f,
            .sizeStart = 0.35f,
            .sizeEnd = 0.0f,
            .colorStart = {0.8f, 1.0f, 1.0f, 1.0f},
            .colorEnd = {0.6f, 0.9f, 1.0f, 0.0f}};
}

}  // namespace strata
