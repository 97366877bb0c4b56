/*
 * Passes platform input to the current engine's InputState, and drops it when no engine exists.
 */
#include "engine/input/InputFeed.h"

#include "engine/input/InputState.h"

namespace strata {

void InputFeed::Feed(InputFrame frame) {
    if (!Engine::HasCurrent()) return;
    InputState::Current().Queue(std::move(frame));
}

// The frame carries no keys, so keys held until then count as released.
void InputFeed::FeedTouches(std::vector<Touch> touches) {
    InputFrame frame;
    frame.touches = std::move(touches);
    Feed(std::move(frame));
}

void InputFeed::Clear() {
    if (Engine::HasCurrent()) InputState::Current().Clear();
}

std::size_t InputFeed::QueuedFrames() { return Engine::HasCurrent() ? InputState::Current().queued() : 0; }

}  // namespace strata
