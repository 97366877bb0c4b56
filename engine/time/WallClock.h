#pragma once
// The wall clock: local date-time with its UTC offset, as the device shows it. The platform
// injects one; tests and the headless driver move a manual one by hand.
#include <mutex>

#include "engine/time/DateTime.h"

namespace strata {

class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual DateTime Now() const = 0;
};

// Moves only when told to. Safe to read from a service thread while the loop moves it.
class ManualWallClock final : public IWallClock {
public:
    // 2026-01-01T00:00:00+00:00 unless told otherwise.
    ManualWallClock() : _now(DateTime::FromLocal(DateFields{2026, 1, 1, 0, 0, 0}, 0)) {}
    explicit ManualWallClock(DateTime start) : _now(start) {}

    DateTime Now() const override {
        std::lock_guard lock(_mutex);
        return _now;
    }
    // Any moment, earlier ones included: a clock set back is something the game must survive.
    void Set(DateTime now) {
        std::lock_guard lock(_mutex);
        _now = now;
    }
    void Advance(TimeSpan span) {
        std::lock_guard lock(_mutex);
        _now = _now.Add(span);
    }
    void Advance(double seconds) { Advance(TimeSpan::FromSeconds(seconds)); }
    // Same instant, another time zone (a trip, a daylight-saving switch).
    void SetOffsetMinutes(int offsetMinutes) {
        std::lock_guard lock(_mutex);
        _now = _now.WithOffset(offsetMinutes);
    }

private:
    mutable std::mutex _mutex;
    DateTime _now;
};

}  // namespace strata
