/*
 * Moves text to and from the system clipboard through SDL, copying SDL's allocated buffer into a
 * string before freeing it.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

namespace strata {

bool SdlClipboard::Set(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

std::optional<std::string> SdlClipboard::Get() {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    std::string out(text);
    SDL_free(text);
    return out;
}

}  // namespace strata
