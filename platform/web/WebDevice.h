#pragma once
// The browser as the game's device: vibrations go to navigator.vibrate where the browser allows
// it (they are recorded either way, as on the local device), pages open in a new tab, and the
// region comes from the config, else from the browser's language ("en-GB" -> "GB"); the
// browser's prefers-reduced-motion is the device's wish for less motion.
#include "services/device/LocalDevice.h"

#include <string>

namespace strata {

class WebDevice final : public LocalDevice {
public:
    explicit WebDevice(LocalDeviceOptions options = {});

    // navigator.language, e.g. "en-GB"; empty where the browser gives none.
    static std::string BrowserLanguage();
    // Whether the page matches (prefers-reduced-motion: reduce), read when the device is made;
    // false where there is no page (node).
    static bool BrowserPrefersReducedMotion();

protected:
    bool Launch(const std::string& url) override;
    void Play(std::int64_t milliseconds) override;
};

}  // namespace strata
