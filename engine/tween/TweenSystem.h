#pragma once
// Runs every tween of an engine once per frame, after Update, delayed calls and routines.
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace strata {

class TweenSystem final : public EngineSystem {
public:
    void Add(TweenPtr tween);
    int Kill(const void* target, bool complete);
    void KillAll();
    int ActiveCount() const;
    // The player asked for reduced motion: eases that overshoot or bounce (OutBack, OutBounce,
    // OutElastic) arrive smoothly instead, and game code leaves its pop-ins and pulses out.
    void SetReducedMotion(bool reduced) { _reducedMotion = reduced; }
    bool reducedMotion() const { return _reducedMotion; }

    void AfterUpdate() override;
    void OnObjectDestroyed(GameObject& object) override;
    void OnComponentDestroyed(Component& component) override;

private:
    template <class F>
    void ForEachAlive(F visit);
    void Sweep();

    std::vector<TweenPtr> _running;
    // Made since the last update (also from inside a callback): they run from the next update.
    std::vector<TweenPtr> _added;
    bool _updating = false;
    bool _reducedMotion = false;
};

}  // namespace strata
