#pragma once
// The size of the device's screen in pixels. It belongs to the device, not to a session, so it
// outlives engines; the platform sets it when the window or the page changes size.
namespace strata {

class Screen {
public:
    static constexpr int defaultWidth = 1080;
    static constexpr int defaultHeight = 1920;

    static int width();
    static int height();
    // Sizes below one pixel are ignored: a minimised window keeps the last real size.
    static void SetSize(int width, int height);
    static void ResetToDefault() { SetSize(defaultWidth, defaultHeight); }
};

}  // namespace strata
