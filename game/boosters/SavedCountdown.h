#pragma once
// How a countdown that keeps running while the game is closed is written to the store and read
// back. A countdown stores the moment a run of its full length would have begun, so the time
// left is the full length minus the wall-clock time since that moment. It also stores when it
// was saved: a clock that reads earlier than that was set back, and the time away then counts as
// nothing instead of handing out extra time.
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

#include <optional>
#include <string>
#include <string_view>

namespace strata {

class SavedCountdown {
public:
    struct Restored {
        TimeSpan left;
        bool clockSetBack = false;
        TimeSpan setBackBy;  // how far the clock went back, when it did
    };

    // A length in seconds as countdowns hold it: rounded to the nearest whole millisecond.
    static TimeSpan Seconds(double seconds);
    // Whole seconds of a span, truncated toward zero.
    static int WholeSeconds(TimeSpan span);

    // The moment a countdown of `fullSeconds` with `left` to go would have begun: now - (full - left).
    static std::string StartText(DateTime now, TimeSpan left, float fullSeconds);

    // The time left by the wall clock. nullopt when `startText` is not a moment in the "O" form.
    // `savedAtText` may be empty (saves written before the save moment was kept).
    static std::optional<Restored> Restore(std::string_view startText, float fullSeconds, std::string_view savedAtText,
                                           DateTime now);

    // The warning written when a restore found the clock set back.
    static std::string SetBackLine(std::string_view who, const Restored& restored);
};

}  // namespace strata
