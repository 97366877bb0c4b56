#include "game/mine/OffSetMover.h"

#include "engine/core/Time.h"
#include "engine/graphics/Graphics.h"
#include "engine/reflect/Reflect.h"

#include <cmath>

namespace strata {

void OffSetMover::Update() {
    if (!material) return;
    // The texture repeats, so only the fraction matters; taking it in double keeps the scroll
    // smooth however long the game has run.
    const double offset = Time::timeAsDouble() * static_cast<double>(scrollSpeed) * static_cast<double>(speedBooster);
    material->mainTextureOffset = Vector2(0.0f, static_cast<float>(offset - std::floor(offset)));
}

void OffSetMover::Reflect() {
    Registrar<OffSetMover>("OffSetMover")
        .Field("material", &OffSetMover::material)
        .Field("scrollSpeed", &OffSetMover::scrollSpeed)
        .Field("speedBooster", &OffSetMover::speedBooster);
}

}  // namespace strata
