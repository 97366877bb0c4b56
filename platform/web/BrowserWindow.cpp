#include "platform/web/BrowserWindow.h"

#include "engine/log/Debug.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

namespace {

// clang-format off
// When the page made its WebGL context and how long the browser took (window.strata.contextCreation):
// a first context can stop the page for a while as the browser readies its GPU side, which is
// the browser's own time, not the game's.
// The page makes the context itself while the game is still loading (page/index.html) and notes
// its time in contextCreations too; the game's request then gets that context back, but may still
// wait for the browser's GPU side as the context's extensions are switched on.
EM_JS(void, strata_note_context, (double at, double ms), {
    var hooks = window.strata;
    if (!hooks) return;
    hooks.contextCreation = {at: at, ms: ms};
    (hooks.contextCreations = hooks.contextCreations || []).push(hooks.contextCreation);
});
// 1 when the page made the canvas's context with attributes other than these: the browser keeps
// the first context's attributes, so the game would draw with the page's.
EM_JS(int, strata_page_context_differs, (int alpha, int depth, int stencil, int antialias, int premultipliedAlpha), {
    var made = window.strata && window.strata.contextAttributes;
    if (!made) return 0;
    var wanted = {alpha: !!alpha, depth: !!depth, stencil: !!stencil, antialias: !!antialias, premultipliedAlpha: !!premultipliedAlpha};
    for (var name in wanted)
        if (made[name] !== wanted[name]) return 1;
    return 0;
});
// clang-format on

}  // namespace

namespace strata {

namespace {

// The page's exported hide and show hooks carry no user data, so they find the window here. Set
// near the end of a successful Open and cleared by that window's destructor.
BrowserWindow* g_window = nullptr;

EM_BOOL OnTouchEvent(int type, const EmscriptenTouchEvent* e, void* self) {
    long ids[32], xs[32], ys[32];
    int changed[32];
    const int count = e->numTouches < 32 ? e->numTouches : 32;
    for (int i = 0; i < count; ++i) {
        ids[i] = e->touches[i].identifier;
        xs[i] = e->touches[i].clientX;
        ys[i] = e->touches[i].clientY;
        changed[i] = e->touches[i].isChanged;
    }
    static_cast<BrowserWindow*>(self)->OnTouch(type, count, ids, xs, ys, changed);
    return EM_TRUE;  // no emulated mouse events, no scrolling or zooming of the page
}

EM_BOOL OnMouseEvent(int type, const EmscriptenMouseEvent* e, void* self) {
    // Moves and the release come from the window, so every position is taken from the client
    // area and made relative to the canvas here.
    static_cast<BrowserWindow*>(self)->OnMouse(type, e->button, e->clientX, e->clientY);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL OnWheelEvent(int, const EmscriptenWheelEvent* e, void* self) {
    static_cast<BrowserWindow*>(self)->OnWheel(e->deltaY, e->deltaMode, e->mouse.ctrlKey);
    return EM_TRUE;  // a pinch on a trackpad would zoom the page otherwise
}

EM_BOOL OnKeyEvent(int type, const EmscriptenKeyboardEvent* e, void* self) {
    // The result tells the browser whether to drop its own action for the key, so keys the game
    // does not know keep working in the page.
    return static_cast<BrowserWindow*>(self)->OnKey(type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat, e->key);
}

EM_BOOL OnVisibilityEvent(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    static_cast<BrowserWindow*>(self)->OnVisibility(e->hidden);
    return EM_FALSE;
}

EM_BOOL OnFocusEvent(int type, const EmscriptenFocusEvent*, void* self) {
    static_cast<BrowserWindow*>(self)->OnFocus(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

}  // namespace

// clang-format off
EM_JS(void, strata_watch_page, (), {
    window.addEventListener("pagehide", function() { _strata_page_hide(); });
    window.addEventListener("pageshow", function(event) { if (event.persisted) _strata_page_show(); });
});

// The canvas's box in CSS pixels of the client area: left, top, width, height.
EM_JS(void, strata_canvas_box, (const char* selector, double* box), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var r = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0, width: 0, height: 0};
    HEAPF64[box >> 3] = r.left;
    HEAPF64[(box >> 3) + 1] = r.top;
    HEAPF64[(box >> 3) + 2] = r.width;
    HEAPF64[(box >> 3) + 3] = r.height;
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void strata_page_hide() {
    if (g_window && g_window->onPageHide) g_window->onPageHide();
}

extern "C" EMSCRIPTEN_KEEPALIVE void strata_page_show() {
    if (g_window && g_window->onPageShow) g_window->onPageShow();
}

BrowserWindow::BrowserWindow(std::string canvas) : _canvas(std::move(canvas)) {}

BrowserWindow::~BrowserWindow() {
    // Clears only its own registration. The pagehide and pageshow listeners stay on the page after
    // this, and find a null pointer instead of a dead window.
    if (g_window == this) g_window = nullptr;
    // Removes every handler registered through html5.h in the module, not just this window's. They
    // hold this pointer, so none may outlive the object.
    emscripten_html5_remove_all_event_listeners();
    if (_context) emscripten_webgl_destroy_context(_context);
}

bool BrowserWindow::Open() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_TRUE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    const double asked = emscripten_get_now();
    _context = emscripten_webgl_create_context(_canvas.c_str(), &attributes);
    strata_note_context(asked, emscripten_get_now() - asked);
    if (_context <= 0) {
        Debug::LogError("Web: this browser cannot make a WebGL 2 context on " + _canvas);
        _context = 0;
        return false;
    }
    emscripten_webgl_make_context_current(_context);
    if (strata_page_context_differs(attributes.alpha, attributes.depth, attributes.stencil, attributes.antialias,
                                    attributes.premultipliedAlpha))
        Debug::LogWarning(
            "Web: the page made the WebGL context with other attributes than the game asks for "
            "(page/index.html and BrowserWindow.cpp disagree); the game draws with the page's");

    const char* canvas = _canvas.c_str();
    emscripten_set_touchstart_callback(canvas, this, EM_FALSE, OnTouchEvent);
    emscripten_set_touchmove_callback(canvas, this, EM_FALSE, OnTouchEvent);
    emscripten_set_touchend_callback(canvas, this, EM_FALSE, OnTouchEvent);
    emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, OnTouchEvent);
    emscripten_set_mousedown_callback(canvas, this, EM_FALSE, OnMouseEvent);
    // Moves and the release are followed outside the canvas too, so a drag off its edge ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouseEvent);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouseEvent);
    emscripten_set_wheel_callback(canvas, this, EM_FALSE, OnWheelEvent);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKeyEvent);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKeyEvent);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibilityEvent);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocusEvent);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocusEvent);
    g_window = this;
    strata_watch_page();

    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) _hidden = visibility.hidden;
    _size = MeasureCanvas(_scale);
    emscripten_set_canvas_element_size(canvas, _size.x, _size.y);
    return true;
}

// Gets the size by rounding the CSS box times the pixel ratio: 393 wide at 2.75 is 1080.75, so
// 1081 pixels. The new origin is stored straight away, while the scale is only handed back,
// leaving the caller to decide whether to adopt it.
glm::ivec2 BrowserWindow::MeasureCanvas(float& scale) {
    const double ratio = emscripten_get_device_pixel_ratio();
    double box[4] = {0, 0, 0, 0};
    strata_canvas_box(_canvas.c_str(), box);
    _origin = {static_cast<float>(box[0]), static_cast<float>(box[1])};
    scale = static_cast<float>(ratio > 0.0 ? ratio : 1.0);
    return {static_cast<int>(std::lround(box[2] * scale)), static_cast<int>(std::lround(box[3] * scale))};
}

std::vector<WindowEvent> BrowserWindow::PollEvents() {
    float scale = _scale;
    const glm::ivec2 size = MeasureCanvas(scale);
    // A canvas that is not laid out measures 0 by 0; the last real size stays then. The scale is
    // compared too, since it can change while the rounded pixel size stays the same.
    if (size.x > 0 && size.y > 0 && (size != _size || scale != _scale)) {
        _size = size;
        _scale = scale;
        emscripten_set_canvas_element_size(_canvas.c_str(), size.x, size.y);
        WindowEvent e;
        e.type = WindowEventType::Resized;
        e.size = size;
        Dispatch(e);
    }
    // Swapping leaves the queue empty for the next call. A Resized queued above comes after the
    // events that were already waiting.
    std::vector<WindowEvent> out;
    out.swap(_events);
    return out;
}

// onEvent runs inside the browser's callback rather than at the next poll, and while it is set
// nothing is queued.
void BrowserWindow::Dispatch(const WindowEvent& e) {
    if (onEvent) onEvent(e);
    else _events.push_back(e);
}

int BrowserWindow::FingerFor(long id, bool allocate) {
    if (auto it = _fingers.find(id); it != _fingers.end()) return it->second;
    if (!allocate) return -1;
    // The lowest finger number free now, from 1 (0 is the mouse), as a phone numbers its touches.
    int finger = 1;
    // Numbers are tried upwards until no held touch has one: with 1 and 3 held, 1 is taken and 2
    // is free. The break comes before the loop's increment, which would otherwise make it 3.
    for (bool taken = true; taken; ++finger) {
        taken = false;
        for (const auto& [browserId, f] : _fingers) taken = taken || f == finger;
        if (!taken) break;
    }
    _fingers[id] = finger;
    return finger;
}

void BrowserWindow::OnTouch(int type, int count, const long* ids, const long* xs, const long* ys, const int* changed) {
    for (int i = 0; i < count; ++i) {
        if (!changed[i]) continue;
        WindowEvent e;
        e.touch = true;
        e.position = ToFramebuffer(xs[i], ys[i]);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            e.type = WindowEventType::PointerDown;
            e.finger = FingerFor(ids[i], true);
        } else {
            // A touch whose start was not seen has no finger, so its moves and its end are
            // dropped.
            e.finger = FingerFor(ids[i], false);
            if (e.finger < 0) continue;
            e.type = type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WindowEventType::PointerMove : WindowEventType::PointerUp;
        }
        auto last = _lastAt.find(e.finger);
        // Movement since this finger's previous event: from (100, 50) to (108, 50) gives a delta
        // of (8, 0). A press has no earlier point to measure from.
        if (last != _lastAt.end() && e.type != WindowEventType::PointerDown) e.delta = e.position - last->second;
        // An ended or cancelled touch gives up its number and last position before the event goes
        // out, so the next touch can take the number.
        if (e.type == WindowEventType::PointerUp) {
            _fingers.erase(ids[i]);
            _lastAt.erase(e.finger);
        } else {
            _lastAt[e.finger] = e.position;
        }
        Dispatch(e);
    }
}

void BrowserWindow::OnMouse(int type, int button, long x, long y) {
    if (button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return;  // the left button is the finger
    WindowEvent e;
    e.finger = 0;
    e.position = ToFramebuffer(x, y);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            _mouseDown = true;
            e.type = WindowEventType::PointerDown;
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (!_mouseDown) return;
            _mouseDown = false;
            e.type = WindowEventType::PointerUp;
            break;
        default: e.type = WindowEventType::PointerMove; break;
    }
    Dispatch(e);
}

void BrowserWindow::OnWheel(double deltaY, unsigned long mode, bool ctrl) {
    // One notch of a mouse wheel is about 100 pixels (or 3 lines); a trackpad pinch comes as
    // small wheel steps with the control key, so it counts for more.
    double steps = mode == DOM_DELTA_PIXEL ? deltaY / 100.0 : mode == DOM_DELTA_LINE ? deltaY / 3.0 : deltaY;
    // Five pixels with control held: 0.05 of a step, times 4 is 0.2, sent as a pinch of -0.2.
    if (ctrl) steps *= 4.0;
    WindowEvent e;
    e.type = WindowEventType::Pinch;
    e.pinch = static_cast<float>(-steps);  // rolled away from the user: zoom in
    Dispatch(e);
}

bool BrowserWindow::OnKey(bool down, bool repeat, const char* key) {
    static const std::map<std::string, Key> kKeys = {{"Escape", Key::Escape},    {"F1", Key::F1},
                                                     {"F11", Key::F11},          {" ", Key::Space},
                                                     {"Enter", Key::Enter},      {"Backspace", Key::Backspace},
                                                     {"+", Key::Plus},           {"=", Key::Plus},
                                                     {"-", Key::Minus},          {"ArrowLeft", Key::Left},
                                                     {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},
                                                     {"ArrowDown", Key::Down}};
    auto it = kKeys.find(key);
    if (it == kKeys.end()) return false;
    WindowEvent e;
    e.type = down ? WindowEventType::KeyDown : WindowEventType::KeyUp;
    e.key = it->second;
    e.repeat = repeat;
    Dispatch(e);
    // F11 stays the browser's (full screen); the others would scroll the page.
    return it->second != Key::F11;
}

void BrowserWindow::OnVisibility(bool hidden) {
    // Repeated reports of one state are dropped, so Minimized and Restored strictly alternate.
    if (hidden == _hidden) return;
    _hidden = hidden;
    WindowEvent e;
    e.type = hidden ? WindowEventType::Minimized : WindowEventType::Restored;
    Dispatch(e);
}

void BrowserWindow::OnFocus(bool focused) {
    WindowEvent e;
    e.type = focused ? WindowEventType::FocusGained : WindowEventType::FocusLost;
    Dispatch(e);
}

}  // namespace strata
