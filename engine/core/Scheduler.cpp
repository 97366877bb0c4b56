/*
 * Keeps two lists against the engine's clock, delayed calls and coroutines, and steps both from
 * the engine's frame. Starting a routine runs its first step at once; later steps come from
 * RunRoutines when its wait is over. Cancelling and stopping only set flags, because they may be
 * called from inside the very work being run. The flagged entries are dropped by the sweeps that
 * end RunInvokes and RunRoutines.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/CallLoggingErrors.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/log/Debug.h"

#include <algorithm>

namespace strata {

Scheduler::~Scheduler() { DestroyAllRoutines(); }

void Scheduler::DestroyAllRoutines() {
    // Routines still waiting own their coroutine frames; they go with the scheduler.
    for (auto& e : _routines) e->handle.destroy();
    // The entries hold bare handles that don't free their frames, so clearing must follow the
    // destroy loop; it also keeps a second call from destroying a frame twice.
    _routines.clear();
}

// ---- Delayed calls ----

void Scheduler::AddInvoke(Component* owner, std::string label, std::function<void()> work, double delay,
                          double repeat) {
    // The due time is absolute: at time 10 a delay of 2 gives 12, and a negative delay gives 10.
    // The sequence number orders calls that are due at the same moment.
    _invokes.push_back(InvokeEntry{owner, std::move(label), std::move(work), _engine._time + std::max(0.0, delay),
                                   repeat, _invokeSeq++});
}

// A null label cancels all calls of the owner. Entries are not erased here, since RunInvokes may
// be holding indexes into the list.
void Scheduler::CancelInvokes(Component* owner, const std::string* label) {
    for (auto& e : _invokes)
        if (e.owner == owner && (!label || e.label == *label)) e.cancelled = true;
}

bool Scheduler::HasInvoke(const Component* owner, const std::string& label) const {
    return std::any_of(_invokes.begin(), _invokes.end(),
                       [&](const InvokeEntry& e) { return !e.cancelled && e.owner == owner && e.label == label; });
}

double Scheduler::InvokeTimeLeft(const Component* owner, const std::string& label) const {
    // Minus one means nothing found yet and lets the first match in. Overdue calls count as 0, so
    // they can't be mistaken for none. At time 10, calls due at 13 and 11.5 give 1.5.
    double left = -1.0;
    for (const InvokeEntry& e : _invokes)
        if (!e.cancelled && e.owner == owner && e.label == label && (left < 0.0 || e.due - _engine._time < left))
            left = std::max(0.0, e.due - _engine._time);
    return left;
}

void Scheduler::RunInvokes() {
    if (_invokes.empty()) return;
    // Indexes stay valid when a callback appends and the vector reallocates; pointers would not.
    // Calls added while firing wait for the next run.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < _invokes.size(); ++i)
        if (!_invokes[i].cancelled && _invokes[i].due <= _engine._time) due.push_back(i);
    std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
        return _invokes[a].due != _invokes[b].due ? _invokes[a].due < _invokes[b].due
                                                  : _invokes[a].seq < _invokes[b].seq;
    });
    // Entries may be added while firing; work on copies of what is due now.
    for (std::size_t index : due) {
        // Checked again because an earlier call in this same pass may have cancelled this one or
        // destroyed its owner.
        if (_invokes[index].cancelled || _invokes[index].owner->IsDestroyed()) continue;
        std::function<void()> work = _invokes[index].work;
        Component* owner = _invokes[index].owner;
        // The entry is settled before the work runs, so a callback that cancels its own repetition
        // is obeyed.
        if (_invokes[index].repeat > 0.0) {
            _invokes[index].due += _invokes[index].repeat;
            // Missed repeats are dropped, not caught up: due 5, repeat 1, at time 8.5 fires once,
            // finds 6 already past and moves to 9.5.
            if (_invokes[index].due <= _engine._time) _invokes[index].due = _engine._time + _invokes[index].repeat;
        } else {
            _invokes[index].cancelled = true;
        }
        CallLoggingErrors("Invoke", owner, work);
    }
    _invokes.erase(std::remove_if(_invokes.begin(), _invokes.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                   _invokes.end());
}

// ---- Routines ----

RoutineId Scheduler::StartRoutine(Component* owner, Routine routine) {
    // An id of 0 means the routine was not started; StartChildRoutine relies on that.
    if (!routine.Valid()) return 0;
    if (!owner || owner->IsDestroyed() || !owner->gameObject->activeInHierarchy()) {
        Debug::LogWarning("A routine could not be started because the object '" +
                          (owner ? owner->name() : std::string("?")) + "' is inactive");
        return 0;
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = _engine._nextId++;
    entry->owner = owner;
    // The entry now owns the coroutine frame, until the sweep or DestroyAllRoutines frees it.
    entry->handle = routine.Release();
    // Stays valid if the first step starts more routines and the vector grows, as entries are held
    // by pointer.
    RoutineEntry* raw = entry.get();
    _routines.push_back(std::move(entry));
    Resume(*raw);
    return raw->id;
}

std::shared_ptr<bool> Scheduler::StartChildRoutine(Routine routine) {
    // A child belongs to the owner of the routine being resumed right now. With no such routine
    // the flag returned is already true, so a waiter would not hang.
    Component* owner = _resuming ? _resuming->owner : nullptr;
    if (!routine.Valid() || !owner) return std::make_shared<bool>(true);
    auto done = Routine::Handle::from_address(nullptr);
    (void)done;
    Routine::Handle h = routine.Release();
    // Taken before the start, because the child may run to its end inside StartRoutine; being
    // shared, the flag outlives the frame.
    std::shared_ptr<bool> flag = h.promise().done;
    RoutineId id = StartRoutine(owner, Routine(h));
    if (id == 0) return std::make_shared<bool>(true);
    return flag;
}

bool Scheduler::Resume(RoutineEntry& entry) {
    // Resumes nest when a step starts another routine; restoring the outer one gives its later
    // children the right owner.
    RoutineEntry* previous = _resuming;
    _resuming = &entry;
    // RoutineReady refuses a routine already stepped this frame, so one started during Update
    // takes its second step next frame at the earliest.
    entry.lastResumeFrame = _engine._frameCount;
    entry.handle.resume();
    _resuming = previous;
    auto& promise = entry.handle.promise();
    // Rethrown only to read its message; the failure ends this routine and goes no further.
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            Debug::LogError("A routine of " + entry.owner->typeName() + " failed: " + e.what());
        } catch (...) {
            Debug::LogError("A routine of " + entry.owner->typeName() + " failed");
        }
        promise.error = nullptr;
        entry.finished = true;
    }
    if (entry.handle.done()) entry.finished = true;
    return !entry.finished && !entry.stopped;
}

bool Scheduler::RoutineReady(const RoutineEntry& entry) const {
    if (entry.lastResumeFrame >= _engine._frameCount) return false;
    const RoutineWait& wait = entry.handle.promise().wait;
    // The small slack on the two clocks absorbs rounding of the sums. An Until without a predicate
    // is never ready, while a Child without a flag is ready at once.
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::GameTime: return _engine._time >= wait.until - 1e-9;
        case RoutineWait::Kind::RealTime: return _engine._realtime >= wait.until - 1e-9;
        case RoutineWait::Kind::Until: return wait.predicate && wait.predicate();
        case RoutineWait::Kind::Child: return !wait.childDone || *wait.childDone;
    }
    return true;
}

void Scheduler::RunRoutines() {
    // Routines started during the loop land beyond n; they have already had their step for this
    // frame.
    std::size_t n = _routines.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry* entry = _routines[i].get();
        if (entry->stopped || entry->finished) continue;
        bool ready = false;
        try {
            // The predicate is caller code and may throw; only its own routine is stopped.
            ready = RoutineReady(*entry);
        } catch (const std::exception& e) {
            Debug::LogError("A routine's wait condition failed: " + std::string(e.what()));
            entry->stopped = true;
        }
        if (ready) Resume(*entry);
    }
    // Free what ended, except a routine that is still running further up the stack.
    auto running = [this](const RoutineEntry* e) {
        for (const RoutineEntry* r = _resuming; r; r = nullptr)
            if (r == e) return true;
        return false;
    };
    // In place, in order: most frames nothing has ended, and nothing need be made or moved.
    std::size_t kept = 0;
    // Survivors slide down over the gaps: with A, an ended B and C, C moves to slot 1 and the list
    // shrinks to two.
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        auto& e = _routines[i];
        if ((e->stopped || e->finished) && !running(e.get())) {
            e->handle.destroy();
            e.reset();
            continue;
        }
        if (kept != i) _routines[kept] = std::move(e);
        ++kept;
    }
    _routines.resize(kept);
}

// Only marks, since the routine may be stopping itself and a coroutine frame must not be destroyed
// while it executes.
void Scheduler::StopRoutine(RoutineId id) {
    for (auto& e : _routines)
        if (e->id == id) e->stopped = true;
}

void Scheduler::StopRoutines(const Component* owner) {
    for (auto& e : _routines)
        if (e->owner == owner) e->stopped = true;
}

void Scheduler::StopRoutines(const GameObject* object) {
    // A stopped routine may outlive its owner until the routines are next swept (closing the
    // scenes frees the owners at once): its owner is not read.
    for (auto& e : _routines)
        if (!e->stopped && e->owner->gameObject == object) e->stopped = true;
}

std::size_t Scheduler::RunningRoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(_routines.begin(), _routines.end(), [](const auto& e) { return !e->stopped && !e->finished; }));
}

namespace detail {
// The parent's handle is not needed, as the scheduler knows which routine it is resuming.
std::shared_ptr<bool> StartChildRoutine(Routine::Handle, Routine&& child) {
    return Engine::Current().scheduler().StartChildRoutine(std::move(child));
}
}  // namespace detail

}  // namespace strata
