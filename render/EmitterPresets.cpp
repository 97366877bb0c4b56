#include "render/EmitterPresets.h"

namespace strata {

EmitterConfig EmitterPresets::StoneChips(glm::vec3 stoneColor)
{
    EmitterConfig c;
    c.shape = SpriteShape::Chip;
    c.burstCount = 8;
    c.lifetimeMin = 0.5f;
    c.lifetimeMax = 0.9f;
    c.speedMin = 2.0f;
    c.speedMax = 4.0f;
    c.spreadDegrees = 55.0f;
    c.gravity = 12.0f;
    c.sizeStart = 0.2f;
    c.sizeEnd = 0.14f;
    c.colorStart = glm::vec4(stoneColor, 1.0f);
    c.colorEnd = glm::vec4(stoneColor * 0.85f, 0.0f);
    c.spinMax = 8.0f;
    return c;
}

EmitterConfig EmitterPresets::Dust(glm::vec3 color)
{
    EmitterConfig c;
    c.shape = SpriteShape::Soft;
    c.burstCount = 6;
    c.lifetimeMin = 0.8f;
    c.lifetimeMax = 1.6f;
    c.speedMin = 0.3f;
    c.speedMax = 0.9f;
    c.spreadDegrees = 80.0f;
    c.spawnExtent = glm::vec3(0.15f);
    c.drag = 1.5f;
    c.gravity = -0.3f;
    c.sizeStart = 0.35f;
    c.sizeEnd = 0.9f;
    c.colorStart = glm::vec4(color, 0.45f);
    c.colorEnd = glm::vec4(color, 0.0f);
    return c;
}

EmitterConfig EmitterPresets::Stars()
{
    EmitterConfig c;
    c.shape = SpriteShape::Star;
    c.additive = true;
    c.burstCount = 12;
    c.lifetimeMin = 0.6f;
    c.lifetimeMax = 1.1f;
    c.speedMin = 1.5f;
    c.speedMax = 3.0f;
    c.spreadDegrees = 180.0f;
    c.drag = 2.5f;
    c.sizeStart = 0.3f;
    c.sizeEnd = 0.05f;
    c.colorStart = {1.0f, 0.9f, 0.45f, 1.0f};
    c.colorEnd = {1.0f, 0.6f, 0.2f, 0.0f};
    c.spinMax = 4.0f;
    return c;
}

EmitterConfig EmitterPresets::Celebration()
{
    EmitterConfig c;
    c.shape = SpriteShape::Star;
    c.additive = true;
    c.burstCount = 40;
    c.lifetimeMin = 1.0f;
    c.lifetimeMax = 1.8f;
    c.speedMin = 5.0f;
    c.speedMax = 9.0f;
    c.spreadDegrees = 50.0f;
    c.gravity = 7.0f;
    c.drag = 0.6f;
    c.sizeStart = 0.9f;
    c.sizeEnd = 0.35f;
    c.sizeJitter = 0.3f;
    c.colorStart = {1.0f, 0.88f, 0.35f, 1.0f};
    c.colorEnd = {1.0f, 0.55f, 0.15f, 0.0f};
    c.spinMax = 5.0f;
    return c;
}

EmitterConfig EmitterPresets::Coins()
{
    EmitterConfig c;
    c.shape = SpriteShape::Coin;
    c.burstCount = 6;
    c.lifetimeMin = 0.7f;
    c.lifetimeMax = 1.0f;
    c.speedMin = 2.5f;
    c.speedMax = 4.0f;
    c.spreadDegrees = 30.0f;
    c.gravity = 9.0f;
    c.sizeStart = 0.35f;
    c.sizeEnd = 0.3f;
    c.sizeJitter = 0.1f;
    c.colorStart = {1, 1, 1, 1};
    c.colorEnd = {1, 1, 1, 0.6f};
    return c;
}

EmitterConfig EmitterPresets::Tap()
{
    EmitterConfig c;
    c.shape = SpriteShape::Ring;
    c.additive = true;
    c.burstCount = 1;
    c.lifetimeMin = c.lifetimeMax = 0.35f;
    c.speedMin = c.speedMax = 0.0f;
    c.sizeStart = 0.1f;
    c.sizeEnd = 0.8f;
    c.sizeJitter = 0.0f;
    c.colorStart = {1, 1, 1, 0.9f};
    c.colorEnd = {1, 1, 1, 0};
    return c;
}

EmitterConfig EmitterPresets::Glints()
{
    EmitterConfig c;
    c.shape = SpriteShape::Sparkle;
    c.additive = true;
    c.burstCount = 1;
    c.rate = 1.5f;
    c.lifetimeMin = 0.4f;
    c.lifetimeMax = 0.7f;
    c.speedMin = c.speedMax = 0.0f;
    c.spawnExtent = glm::vec3(0.35f);
    c.sizeStart = 0.45f;
    c.sizeEnd = 0.0f;
    c.colorStart = {0.8f, 1.0f, 1.0f, 1.0f};
    c.colorEnd = {0.6f, 0.9f, 1.0f, 0.0f};
    return c;
}

} // namespace strata
