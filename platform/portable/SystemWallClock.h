#pragma once
// The device clock: the system's UTC time plus the local time zone's current offset.
#include "engine/time/WallClock.h"

namespace strata {

class SystemWallClock final : public IWallClock {
public:
    DateTime Now() const override;
};

}  // namespace strata
