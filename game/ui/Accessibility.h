#pragma once
// The player's accessibility settings. Text size makes every label of the screen larger (125 or
// 150 %; a label then shrinks back into its box rather than run out of it). Reduced motion
// leaves out what only moves for show: flying coins, pop-ins, bounces, pulses, sparkles and the
// rising earning text; amounts still appear, where they are. Reduced motion starts from the
// device's wish (a browser's prefers-reduced-motion) until the player sets it.
//
// Saved keys (int; absent: the default):
//   TextSize        100, 125 or 150 (percent of the laid-out size); absent: 100
//   ReducedMotion   1 on, 0 off; absent: as the device asks
#include <array>

namespace strata {

class Accessibility {
public:
    static constexpr const char* kTextSizeKey = "TextSize";
    static constexpr const char* kReducedMotionKey = "ReducedMotion";
    static constexpr std::array<int, 3> kTextSizes{100, 125, 150};

    // Read from the store each time, so an outside edit shows at once. A stored value that is
    // none of the sizes (or not a flag) reads as the default and is logged once.
    static int TextSize();
    // A percent that is none of the sizes is refused with a log line.
    static void SetTextSize(int percent);
    // The next size, back to 100 after 150.
    static int NextTextSize(int percent);

    static bool ReducedMotion();
    static void SetReducedMotion(bool reduced);
    // The player has chosen (the device's wish no longer counts).
    static bool ReducedMotionChosen();

    // Hands both to the current engine: the UI's text scale, the tweens' reduced motion.
    // Cheap enough for every frame.
    static void Apply();
};

}  // namespace strata
