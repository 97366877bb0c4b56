#pragma once
// The determinism hour: the whole-run programs' mine (40 miners, seed 1) played for a simulated
// hour with a pause and time away in the middle, then reduced to one hash of everything the game
// holds: each live object's place in the tree, each live component's reflected fields, and the
// keys the quit made durable. The same hash natively and in WebAssembly means the two builds
// play the same game; a changed hash means the game's behaviour changed.
#include "apps/common/GameHost.h"
#include "engine/core/ContentSource.h"

#include <cstdint>
#include <string>

namespace strata {

struct HourDigest {
    std::string state;  // one line per object and per component field, in root order
    std::string keys;   // one line per saved key, in key order
    std::uint64_t hash = 0;
    std::size_t objects = 0;
    std::size_t components = 0;
    std::size_t savedKeys = 0;
    std::string error;  // empty when the session ran as scripted

    std::string HashText() const;
};

// `placementSlice`: the world placed that many objects a frame, as in the browser (0: in one go);
// its frames take no time, so the hour and its hash are the same either way.
HourDigest PlayDeterminismHour(const ContentSource& content, ServiceThreads threads, int placementSlice = 0);

}  // namespace strata
