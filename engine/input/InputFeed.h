#pragma once
// How a platform (desktop window, browser, simulator) gives the input model its input.
#include "engine/input/InputFrame.h"

#include <cstddef>

namespace strata {

class InputFeed {
public:
    // Queues the input of the next frame that has none yet, so a platform that feeds once
    // before every frame is never behind, and a driver may queue "down" and "up" at once.
    // A frame with nothing queued keeps the last input: fingers still down turn Stationary,
    // ended ones leave, keys and the mouse button are no longer "down" or "up" that frame.
    static void Feed(InputFrame frame);
    static void FeedTouches(std::vector<Touch> touches);
    // Drops queued frames and what is held now (focus lost, a new session).
    static void Clear();
    static std::size_t QueuedFrames();
};

}  // namespace strata
