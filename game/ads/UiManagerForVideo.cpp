/*
 * Offers a canvas reference and a flag through reflection; the one operation clears the flag,
 * which nothing here reads or sets.
 */
#include "game/ads/UiManagerForVideo.h"

#include "engine/reflect/Reflect.h"

namespace strata {

void UiManagerForVideo::onceFalser() { once = false; }

void UiManagerForVideo::Reflect() {
    Registrar<UiManagerForVideo>("UiManagerForVideo")
        .Field("canvas", &UiManagerForVideo::canvas)
        .Field("once", &UiManagerForVideo::once)
        .Operation("onceFalser", &UiManagerForVideo::onceFalser);
}

}  // namespace strata
