#pragma once
// How a countdown that keeps running while the game is closed is written to the store and read
// back. A countdown stores the moment a run of its full length would have begun, so the time
// left is the full length minus the wall-clock time since that moment. It also stores when it
// was saved: a clock that reads earlier than that was set back, and the time away then counts as
// nothing instead of handing out extra time. An instance names the three keys one countdown is
// stored under and reads, writes and deletes them.
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

#include <optional>
#include <string>
#include <string_view>

namespace strata {

class SavedCountdown {
public:
    SavedCountdown(std::string startKey, std::string lengthKey, std::string savedAtKey);

    // Reads the countdown back by the wall clock: the full length from the store when it is there,
    // then the time left and the moment a full run would have begun. With no start stored the
    // countdown is a full one. A start that cannot be read is logged and leaves `left` and `start`
    // as they were; a clock set back is logged. `who` names the countdown in those lines,
    // `keeper` what keeps its time ("its countdown").
    void Load(float& fullSeconds, TimeSpan& left, DateTime& start, std::string_view who, std::string_view keeper) const;
    // Writes the countdown as it stands now. A store that refuses keeps its last save and the
    // countdown goes on in memory; the refusal's text is returned.
    std::optional<std::string> Save(TimeSpan left, float fullSeconds) const;
    void Delete() const;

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

private:
    std::string _startKey;
    std::string _lengthKey;
    std::string _savedAtKey;
};

}  // namespace strata
