#pragma once
// The desktop window: portrait, resizable, high-DPI aware, with an OpenGL ES 3.0 context.
#include "platform/portable/WindowEvent.h"

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace strata {

struct WindowOptions {
    std::string title = "Strata";
    int width = 540;  // window points
    int height = 960;
    bool hidden = false;
    bool vsync = true;
    bool fullscreen = false;
};

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False (with one log line saying why) when there is no display or no GL ES 3 context.
    bool Open(const WindowOptions& options = {});
    void Close();
    bool IsOpen() const { return _window != nullptr; }

    // Everything that happened since the last call. F11 also toggles fullscreen here.
    std::vector<WindowEvent> PollEvents();
    void SwapBuffers();

    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    float PixelRatio() const;
    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    void SetTitle(const std::string& title);
    std::string GlVersion() const;

private:
    void Translate(const SDL_Event& e, std::vector<WindowEvent>& out);
    glm::vec2 FromWindowPoints(float x, float y) const;
    int FingerFor(long long sdlFinger, bool create);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _mouseDown = false;
    glm::vec2 _mouseLast{0.0f};
    std::map<long long, int> _fingers;
    std::map<int, glm::vec2> _fingerLast;
};

}  // namespace strata
