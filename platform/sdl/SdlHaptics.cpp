/*
 * Opens the first SDL haptic device that can play a simple rumble and holds it until Close.
 * Vibrate needs an earlier successful Open and returns false without a device.
 */
#include "platform/sdl/SdlHaptics.h"

#include "engine/log/Debug.h"

#include <SDL.h>

#include <algorithm>

namespace strata {

SdlHaptics::~SdlHaptics() { Close(); }

bool SdlHaptics::Open() {
    if (_haptic) return true;
    // The subsystem stays up when no device fits, so a later Open only scans again, and Close
    // still quits it once.
    if (!_subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
        _subsystem = true;
    }
    for (int i = 0; i < SDL_NumHaptics() && !_haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            _haptic = h;
            const char* name = SDL_HapticName(i);
            _name = name ? name : "haptic device";
            Debug::Log("Haptics: " + _name);
        } else if (h) {
            SDL_HapticClose(h);
        }
    }
    return _haptic != nullptr;
}

void SdlHaptics::Close() {
    if (_haptic) {
        SDL_HapticClose(_haptic);
        _haptic = nullptr;
    }
    if (_subsystem) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        _subsystem = false;
    }
}

bool SdlHaptics::Vibrate(int milliseconds, float strength) {
    if (!_haptic || milliseconds <= 0) return false;
    // SDL takes a strength from 0 to 1, so 1.5 plays as 1.
    return SDL_HapticRumblePlay(_haptic, std::clamp(strength, 0.0f, 1.0f), static_cast<Uint32>(milliseconds)) == 0;
}

}  // namespace strata
