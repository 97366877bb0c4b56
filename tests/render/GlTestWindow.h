#pragma once
// A hidden window with an OpenGL ES 3.0 context for the tests that really draw, or why there is
// none: the test then skips with that reason.
#include "platform/sdl/SdlWindow.h"

#include <cstdlib>
#include <string>

namespace strata::test {

inline std::string OpenGlTestWindow(SdlWindow& window) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return "no display (run under xvfb-run to include this test)";
    WindowOptions options;
    options.hidden = true;
    options.width = 64;
    options.height = 64;
    options.vsync = false;
    if (!window.Open(options)) return "no OpenGL ES 3.0 context on this display";
    return {};
}

}  // namespace strata::test
