#pragma once
// The input of the current frame for one engine, and the frames queued for the next ones.
// Frames are taken up lazily, by the engine's frame count, so the model needs no hook in the loop.
#include "engine/core/Engine.h"
#include "engine/input/InputFrame.h"

#include <deque>
#include <set>
#include <vector>

namespace strata {

class InputState final : public EngineSystem {
public:
    struct Snapshot {
        std::vector<Touch> touches;
        Vector2 mousePosition{0, 0};
        bool mouseHeld = false;
        bool mouseDown = false;
        bool mouseUp = false;
        bool mousePresent = false;  // a real pointer was fed; otherwise the mouse follows the first touch
        Vector2 scrollDelta{0, 0};
        std::set<KeyCode> keysDown, keysHeld, keysUp;
    };

    // The state of the current engine.
    static InputState& Current() { return Engine::Current().System<InputState>(); }

    void Queue(InputFrame frame);
    void Clear();
    std::size_t queued() const { return _queue.size(); }
    // The input of the engine's current frame.
    const Snapshot& Now();

private:
    struct Queued {
        long long frame;
        InputFrame input;
    };
    void Apply(InputFrame& input);
    void CarryOver();
    void FollowFirstTouch();

    std::deque<Queued> _queue;
    Snapshot _now;
    long long _frame = 0;       // the frame _now belongs to
    long long _lastQueued = 0;  // the frame the last queued input is for
};

}  // namespace strata
