#pragma once
// One running tween: a value driven from a start to an end over time, with delay, ease and loops.
// Tweens are owned by the tween system and made through `Tweens` (below); hold them as TweenPtr.
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

namespace strata {

class GameObject;
class TweenSystem;

enum class LoopType { Restart, Yoyo };

class Tween {
public:
    Tween(float duration, std::function<void()> capture, std::function<void(float)> apply);
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);  // default OutQuad
    // Number of full cycles (-1 = forever). Yoyo cycles alternate forward and backward.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(bool independentOfTimeScale);  // true: runs on unscaled time
    Tween& SetTarget(const void* target);           // for Tweens::Kill(target)
    Tween& SetLink(GameObject* owner);              // dies quietly when owner is destroyed
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    // complete=true jumps to the end and fires OnComplete; a killed tween never runs again.
    void Kill(bool complete = false);
    bool IsActive() const { return _alive; }  // false once finished or killed
    // Time played in the current cycle (delay excluded), and the length of one cycle.
    float Elapsed() const;
    float Duration() const { return _duration; }

    const void* target() const { return _target; }
    GameObject* link() const { return _link; }
    bool independentOfTimeScale() const { return _independent; }

private:
    friend class TweenSystem;
    friend class Tweens;
    // Makes an ended tween as it was when made with these value functions, for a new run of
    // `duration`: the delay, ease, loops, callbacks and time played are back to their defaults.
    void Rearm(float duration);
    void Advance(double dt, bool reducedMotion = false);
    void Finish();
    void Start();
    void Apply(float progress);
    void Die() { _alive = false; }

    float _duration;
    float _delayLeft = 0.0f;
    Ease _ease = Ease::OutQuad;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    bool _independent = false;
    bool _alive = true;
    bool _started = false;
    double _played = 0.0;
    const void* _target = nullptr;
    GameObject* _link = nullptr;
    // What the value functions work on, when they keep it with the tween (so that a pointer to
    // it is all they capture), and which maker made them; see Tweens::LookAt.
    std::shared_ptr<void> _state;
    const void* _kind = nullptr;
    std::function<void()> _capture;     // reads the start value when the tween starts (after its delay)
    std::function<void(float)> _apply;  // writes the value at an eased progress; 1 gives the end exactly
    std::function<void()> _onComplete;
    std::function<void()> _onUpdate;
};

using TweenPtr = std::shared_ptr<Tween>;

void RegisterTweenTypes();

}  // namespace strata

#include "engine/tween/Tweens.h"
