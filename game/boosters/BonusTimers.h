#pragma once
// The rewarded bonuses that run on clocks of their own, the video's speed bonus and the golden
// dig, shown beside the shop boosters' strip: each as a chip with its factor and a countdown
// while it runs, so that every running booster can be seen and timed. The chips and the strip
// share one row under the level bar, centred on the strip's parent, which is anchored to the
// top of the canvas; a row that would not fit the canvas's width is laid out narrower, so it
// stays inside any screen.
#include "engine/core/Component.h"

#include <string>

namespace strata {

class RectTransform;
class Text;

class BonusTimers : public Component {
public:
    RectTransform* shopStrip = nullptr;  // the shop boosters' strip (its own manager moves it in and out)
    RectTransform* speedChip = nullptr;
    Text* speedFactorText = nullptr;
    Text* speedTimerText = nullptr;
    RectTransform* goldenChip = nullptr;
    Text* goldenFactorText = nullptr;
    Text* goldenTimerText = nullptr;
    float gap = 10.0f;     // between the items of the row, in canvas units
    float margin = 10.0f;  // kept free at each side of the canvas

    void Update() override;

    // The countdown text of a chip: whole minutes and seconds, counting down.
    static std::string TimeText(float seconds);

    static void Reflect();

private:
    void Layout(bool shopShown, bool speedShown, bool goldenShown);
};

}  // namespace strata
