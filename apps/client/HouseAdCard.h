#pragma once
// The house ad as the client shows it: the game's own card over the whole window while an ad
// is on screen, with the countdown, what closing does now, and the close control once the ad
// allows it. A click on the control closes the ad; anywhere else on the card is a click on the
// ad. Framebuffer pixels, y down.
#include "platform/portable/WindowEvent.h"
#include "render/UiDrawList.h"
#include "services/ads/HouseAds.h"

#include <glm/glm.hpp>

#include <optional>

namespace strata {

class HouseAdCard {
public:
    enum class Spot { None, Close, Card };

    struct Layout {
        UiRect card;
        UiRect close;
        float unit = 1.0f;  // pixels per point of a 1080-wide phone screen
    };

    static Layout LayoutFor(glm::vec2 screen);
    // `lengthSeconds` is the ad's whole running time, for its progress bar (0: no bar).
    static void Fill(const AdScreenState& ad, double lengthSeconds, glm::vec2 screen, UiDrawList& out);
    static Spot HitTest(const AdScreenState& ad, glm::vec2 screen, glm::vec2 point);
};

// Taps on the card while it is up: a press and a release on the same part of it close the ad
// (the control) or click it (anywhere else). The desktop and the browser route through this.
class HouseAdTaps {
public:
    // Follows whether the card is up; true when it has just come up, so the game should let go
    // of whatever it held.
    bool Follow(bool shown);
    bool shown() const { return _shown; }
    // A pointer event while the card is up; others are ignored.
    void Pointer(const WindowEvent& e, const AdScreenState& ad, glm::vec2 screen, HouseAds* ads);

private:
    bool _shown = false;
    std::optional<glm::vec2> _press;  // where a press on the card went down
};

}  // namespace strata
