#pragma once
// Step-by-step routines: C++20 coroutines that wait for game time, real time, a frame or a
// condition. A component starts one with StartCoroutine(); the engine resumes it after Update.
#include "engine/core/Coro.h"

#include <exception>
#include <functional>
#include <memory>

namespace strata {

class Routine;

// What a suspended routine waits for before it may go on.
struct RoutineWait {
    enum class Kind { NextFrame, GameTime, RealTime, Until, Child };
    Kind kind = Kind::NextFrame;
    double until = 0.0;
    std::function<bool()> predicate;
    std::shared_ptr<bool> childDone;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::shared_ptr<bool> done = std::make_shared<bool>(false);
        std::exception_ptr error;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept {
            *done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = o._handle;
            o._handle = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    Handle Release() {
        Handle h = _handle;
        _handle = nullptr;
        return h;
    }
    bool Valid() const { return static_cast<bool>(_handle); }

    // Awaiting another routine starts it on the same component and waits until it ends.
    struct ChildAwaiter {
        Routine& child;
        bool await_ready() const noexcept { return !child.Valid(); }
        template <class P>
        void await_suspend(coro::coroutine_handle<P> parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() & { return ChildAwaiter{*this}; }
    ChildAwaiter operator co_await() && { return ChildAwaiter{*this}; }

private:
    Handle _handle;
};

namespace detail {
// Hands a child routine to the scheduler of the routine that awaits it.
std::shared_ptr<bool> StartChildRoutine(Routine::Handle parent, Routine&& child);
}  // namespace detail

template <class P>
void Routine::ChildAwaiter::await_suspend(coro::coroutine_handle<P> parent) {
    auto h = Routine::Handle::from_address(parent.address());
    h.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0.0, {}, detail::StartChildRoutine(h, std::move(child))};
}

namespace detail {
template <RoutineWait::Kind K>
struct TimedAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
double GameTimeNow();
double RealTimeNow();
template <RoutineWait::Kind K>
void TimedAwaiter<K>::await_suspend(Routine::Handle h) const {
    double now = K == RoutineWait::Kind::GameTime ? GameTimeNow() : RealTimeNow();
    h.promise().wait = RoutineWait{K, now + seconds, {}, {}};
}
}  // namespace detail

// co_await WaitForSeconds(1.5): game time, so it stops while timeScale is 0.
inline detail::TimedAwaiter<RoutineWait::Kind::GameTime> WaitForSeconds(double s) { return {s}; }
// co_await WaitForSecondsRealtime(1.5): real time, unaffected by timeScale.
inline detail::TimedAwaiter<RoutineWait::Kind::RealTime> WaitForSecondsRealtime(double s) { return {s}; }

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = RoutineWait{}; }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = RoutineWait{RoutineWait::Kind::Until, 0.0, predicate, {}};
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    void await_suspend(Routine::Handle h) const {
        auto p = predicate;
        h.promise().wait = RoutineWait{RoutineWait::Kind::Until, 0.0, [p] { return !p(); }, {}};
    }
    void await_resume() const noexcept {}
};

}  // namespace strata
