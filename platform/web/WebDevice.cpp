/*
 * Small JavaScript bridges query the browser and act on it, and the WebDevice methods wrap them in
 * C++ types. Language and motion preference are read once, while the constructor prepares the
 * options for LocalDevice, so later browser changes are not picked up here. Vibration and page
 * opening run on demand.
 */
#include "platform/web/WebDevice.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

namespace strata {

// clang-format off
EM_JS(char*, strata_browser_language, (), {
    var language = (typeof navigator !== "undefined" && navigator.language) ? navigator.language : "";
    var size = lengthBytesUTF8(language) + 1;
    var out = _malloc(size);
    stringToUTF8(language, out, size);
    return out;
});

EM_JS(int, strata_prefers_reduced_motion, (), {
    // The node build and old browsers have no media queries: no preference.
    try {
        return (typeof window !== "undefined" && window.matchMedia &&
                window.matchMedia("(prefers-reduced-motion: reduce)").matches) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, strata_vibrate, (int milliseconds), {
    // Browsers without it (or that block it until a user gesture) simply do not vibrate.
    try {
        return (typeof navigator !== "undefined" && navigator.vibrate && navigator.vibrate(milliseconds)) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, strata_open_page, (const char* url), {
    try {
        return window.open(UTF8ToString(url), "_blank", "noopener") ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace {

// Runs before the LocalDevice base is built, so it can use only static members of WebDevice.
LocalDeviceOptions WithBrowserLocale(LocalDeviceOptions options) {
    if (options.locale.empty()) options.locale = WebDevice::BrowserLanguage();
    // Either side can ask for less motion: false in the options does not override the browser's
    // true.
    options.reducedMotion = options.reducedMotion || WebDevice::BrowserPrefersReducedMotion();
    return options;
}

}  // namespace

WebDevice::WebDevice(LocalDeviceOptions options) : LocalDevice(WithBrowserLocale(std::move(options))) {}

std::string WebDevice::BrowserLanguage() {
    char* text = strata_browser_language();
    std::string language = text ? text : "";
    // The JavaScript side allocated this with _malloc, so it is freed here once copied.
    std::free(text);
    return language;
}

bool WebDevice::BrowserPrefersReducedMotion() { return strata_prefers_reduced_motion() != 0; }

bool WebDevice::Launch(const std::string& url) { return strata_open_page(url.c_str()) != 0; }

void WebDevice::Play(std::int64_t milliseconds) {
    // Capped before narrowing, so a huge 64-bit length cannot wrap: 5000000000 becomes 10000.
    strata_vibrate(static_cast<int>(std::min<std::int64_t>(milliseconds, 10000)));
}

}  // namespace strata
