/*
 * Holds the tweens in two lists and advances the running ones once per frame. New tweens wait in
 * _added and join _running at the start of the next AfterUpdate, so the loop never sees its vector
 * grow. Killing only marks a tween as ended; Sweep removes the marked ones, and not before the
 * loop is over.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <iterator>

namespace strata {

void TweenSystem::Add(TweenPtr tween) {
    if (tween) _added.push_back(std::move(tween));
}

template <class F>
void TweenSystem::ForEachAlive(F visit) {
    // Copies, because a callback fired by a kill may add or kill tweens.
    std::vector<TweenPtr> all = _running;
    all.insert(all.end(), _added.begin(), _added.end());
    // Tested at each visit, as a callback earlier in the pass may have ended this tween.
    for (auto& t : all)
        if (t->IsActive()) visit(*t);
}

int TweenSystem::Kill(const void* target, bool complete) {
    int count = 0;
    ForEachAlive([&](Tween& t) {
        // A null target matches the tweens that have no target set.
        if (t.target() != target) return;
        ++count;
        t.Kill(complete);
    });
    // During an update the erase would shift _running under the index loop; AfterUpdate sweeps
    // afterwards instead.
    if (!_updating) Sweep();
    return count;
}

void TweenSystem::KillAll() {
    ForEachAlive([](Tween& t) { t.Kill(false); });
    if (!_updating) Sweep();
}

int TweenSystem::ActiveCount() const {
    // Ended tweens may still sit in the lists until the next sweep, so sizes alone would count too
    // many.
    auto alive = [](const TweenPtr& t) { return t->IsActive(); };
    return static_cast<int>(std::count_if(_running.begin(), _running.end(), alive) +
                            std::count_if(_added.begin(), _added.end(), alive));
}

void TweenSystem::Sweep() {
    auto dead = [](const TweenPtr& t) { return !t->IsActive(); };
    _running.erase(std::remove_if(_running.begin(), _running.end(), dead), _running.end());
    _added.erase(std::remove_if(_added.begin(), _added.end(), dead), _added.end());
}

void TweenSystem::AfterUpdate() {
    _running.insert(_running.end(), std::make_move_iterator(_added.begin()), std::make_move_iterator(_added.end()));
    _added.clear();
    if (_running.empty()) return;
    Engine& engine = Engine::Current();
    const double scaled = engine.deltaTime();
    const double unscaled = engine.unscaledDeltaTime();
    _updating = true;
    // Index loop over a fixed count: tweens made by callbacks land in _added, not here.
    const std::size_t n = _running.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = *_running[i];
        // Tested here because a callback of an earlier tween may have killed this one in the same
        // frame.
        if (t.IsActive()) t.Advance(t.independentOfTimeScale() ? unscaled : scaled, _reducedMotion);
    }
    _updating = false;
    Sweep();
}

void TweenSystem::OnObjectDestroyed(GameObject& object) {
    const void* go = &object;
    const void* tr = &object.transform;
    // Die fires no callbacks and erases nothing, so an object destroyed from a tween callback
    // leaves the loop's vector intact.
    auto quiet = [&](const TweenPtr& t) {
        if (t->link() == &object || t->target() == go || t->target() == tr) t->Die();
    };
    std::for_each(_running.begin(), _running.end(), quiet);
    std::for_each(_added.begin(), _added.end(), quiet);
}

void TweenSystem::OnComponentDestroyed(Component& component) {
    const void* c = &component;
    auto quiet = [&](const TweenPtr& t) {
        if (t->target() == c) t->Die();
    };
    std::for_each(_running.begin(), _running.end(), quiet);
    std::for_each(_added.begin(), _added.end(), quiet);
}

}  // namespace strata
