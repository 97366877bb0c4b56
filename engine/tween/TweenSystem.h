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
};

}  // namespace strata
