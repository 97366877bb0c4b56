/*
 * Plays a single tween through its life: Advance uses up the delay, Start captures the start value
 * once, and each later step turns the time played into an eased progress for the value function.
 * Finish is the shared ending for a tween that runs out and for Kill(true). User functions run
 * through Guarded, and since they may kill the tween, _alive is tested again after them.
 */
#include "engine/tween/Tween.h"

#include "engine/log/Debug.h"

#include <cmath>
#include <exception>
#include <string>
#include <type_traits>

namespace strata {

namespace {
// A failing callback must not stop the other tweens of the frame. A template, so the update of
// every tween every frame calls its function without wrapping it in another one first.
template <class F>
void Guarded(const char* what, const F& call) {
    // A std::function converts to bool, so an empty one is skipped; the capturing lambda in Apply
    // does not, and the test drops out.
    if constexpr (std::is_constructible_v<bool, const F&>) {
        if (!call) return;
    }
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Tween ") + what + " failed: " + e.what());
    }
}

// The smooth arrival that stands in for an ease that overshoots or bounces under reduced motion.
Ease Calm(Ease ease) {
    switch (ease) {
        case Ease::OutBack:
        case Ease::OutBounce:
        case Ease::OutElastic: return Ease::OutQuad;
        default: return ease;
    }
}
}  // namespace

Tween::Tween(float duration, std::function<void()> capture, std::function<void(float)> apply)
    : _duration(duration > 0.0f ? duration : 0.0f), _capture(std::move(capture)), _apply(std::move(apply)) {}

// Keeps _capture, _apply, _state and _kind for reuse. Clearing _started makes the next Start
// capture a fresh start value; a new per-run setting must be reset here too.
void Tween::Rearm(float duration) {
    _duration = duration > 0.0f ? duration : 0.0f;
    _delayLeft = 0.0f;
    _ease = Ease::OutQuad;
    _loops = 1;
    _loopType = LoopType::Restart;
    _independent = false;
    _alive = true;
    _started = false;
    _played = 0.0;
    _target = nullptr;
    _link = nullptr;
    _onComplete = nullptr;
    _onUpdate = nullptr;
}

Tween& Tween::SetDelay(float seconds) {
    // Ignored after the start, where a new delay would freeze the value midway.
    if (!_started) _delayLeft = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Leaves either -1 or a count of at least 1, which Advance and Finish rely on.
    _loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    _loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(bool independentOfTimeScale) {
    _independent = independentOfTimeScale;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    _target = target;
    return *this;
}

Tween& Tween::SetLink(GameObject* owner) {
    _link = owner;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    _onUpdate = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!_alive) return;
    if (complete) Finish();
    else _alive = false;
}

float Tween::Elapsed() const {
    if (!_alive && _started) return _duration;
    if (_duration <= 0.0f) return 0.0f;
    return static_cast<float>(std::fmod(_played, static_cast<double>(_duration)));
}

void Tween::Start() {
    if (_started) return;
    // Set before the capture runs, so a call back into Start cannot capture twice.
    _started = true;
    Guarded("start", _capture);
}

void Tween::Apply(float progress) {
    if (_apply) Guarded("update", [&] { _apply(progress); });
}

void Tween::Finish() {
    Start();
    // Completing an endless tween counts as one cycle, so it ends at progress 1.
    int cycles = _loops < 0 ? 1 : _loops;
    // A yoyo that ends on a backward cycle ends where it began.
    bool endsBackward = _loopType == LoopType::Yoyo && cycles % 2 == 0;
    // Cleared before the callbacks, so a Kill from inside them returns at once instead of
    // finishing again.
    _alive = false;
    _played = static_cast<double>(_duration) * cycles;
    Apply(endsBackward ? 0.0f : 1.0f);
    Guarded("OnUpdate", _onUpdate);
    Guarded("OnComplete", _onComplete);
}

void Tween::Advance(double dt, bool reducedMotion) {
    if (!_alive) return;
    if (_delayLeft > 0.0f) {
        if (dt < _delayLeft) {
            _delayLeft -= static_cast<float>(dt);
            return;
        }
        // The rest of the frame is played: a 0.5 s delay and a 0.8 s step leave 0.3 s.
        dt -= _delayLeft;
        _delayLeft = 0.0f;
    }
    Start();
    if (!_alive) return;  // its start killed it
    _played += dt;
    if (_loops > 0 && _played >= static_cast<double>(_duration) * _loops) {
        Finish();
        return;
    }
    // These defaults serve an endless tween of zero length, which holds its end value without
    // dividing by zero.
    double cycle = 0.0, t = 1.0;
    if (_duration > 0.0f) {
        double d = _duration;
        cycle = std::floor(_played / d);
        t = (_played - cycle * d) / d;
    }
    // Odd cycles run backward: with a duration of 2 and 2.5 played, cycle is 1 and t 0.25, so the
    // ease gets 0.75.
    bool backward = _loopType == LoopType::Yoyo && std::fmod(cycle, 2.0) == 1.0;
    Apply(Evaluate(reducedMotion ? Calm(_ease) : _ease, static_cast<float>(backward ? 1.0 - t : t)));
    if (_alive) Guarded("OnUpdate", _onUpdate);
}

}  // namespace strata
