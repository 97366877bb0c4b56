#pragma once
// Delayed work of components: Invoke / InvokeRepeating calls and step-by-step routines, in game
// time. The engine runs both once a frame, after Update; they die with their component.
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace strata {

class Component;
class Engine;
class GameObject;
using RoutineId = std::uint64_t;

class Scheduler {
public:
    explicit Scheduler(Engine& engine) : _engine(engine) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Delayed calls.
    void AddInvoke(Component* owner, std::string label, std::function<void()> work, double delay, double repeat);
    void CancelInvokes(Component* owner, const std::string* label);
    bool HasInvoke(const Component* owner, const std::string& label) const;
    // Seconds of game time until the next pending call of that label; negative when none is.
    double InvokeTimeLeft(const Component* owner, const std::string& label) const;

    // Routines.
    RoutineId StartRoutine(Component* owner, Routine routine);
    std::shared_ptr<bool> StartChildRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component* owner);
    void StopRoutines(const GameObject* object);
    std::size_t RunningRoutineCount() const;

private:
    friend class Engine;
    struct InvokeEntry {
        Component* owner;
        std::string label;
        std::function<void()> work;
        double due;
        double repeat;
        std::uint64_t seq;
        bool cancelled = false;
    };
    struct RoutineEntry {
        RoutineId id;
        Component* owner;
        Routine::Handle handle;
        long long lastResumeFrame = 0;
        bool stopped = false;
        bool finished = false;
    };

    // Called by the engine's frame, in this order, after Update.
    void RunInvokes();
    void RunRoutines();
    // Frees every routine's coroutine frame (the engine going away).
    void DestroyAllRoutines();
    bool Resume(RoutineEntry& entry);
    bool RoutineReady(const RoutineEntry& entry) const;

    Engine& _engine;
    std::uint64_t _invokeSeq = 0;
    std::vector<InvokeEntry> _invokes;
    std::vector<std::unique_ptr<RoutineEntry>> _routines;
    RoutineEntry* _resuming = nullptr;
};

}  // namespace strata
