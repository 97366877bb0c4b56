/*
 * Runs posted tasks on a single thread. One mutex guards the queue and both flags; _wake tells the
 * thread of work or stopping, and _idle tells waiters that a task has ended.
 */
#include "apps/common/ServiceWorker.h"

#include <exception>

#include "engine/log/Debug.h"

namespace strata {

// _thread is the last member, so the mutex and flags exist before Run uses them.
ServiceWorker::ServiceWorker() : _thread([this] { Run(); }) {}

ServiceWorker::~ServiceWorker() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void ServiceWorker::Post(std::function<void()> task) {
    if (!task) return;
    {
        std::lock_guard lock(_mutex);
        _tasks.push_back(std::move(task));
    }
    _wake.notify_one();
}

void ServiceWorker::WaitIdle() {
    std::unique_lock lock(_mutex);
    // A running task has already left the queue, hence _busy. A task must not call this, as it
    // would wait for itself.
    _idle.wait(lock, [this] { return _tasks.empty() && !_busy; });
}

void ServiceWorker::Run() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_tasks.empty(); });
            if (_tasks.empty()) return;  // stopping, with nothing left to run
            task = std::move(_tasks.front());
            _tasks.pop_front();
            _busy = true;
        }
        try {
            // Runs unlocked, so a task may post another. An exception leaving the thread would end
            // the process.
            task();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("A service task failed: ") + e.what());
        } catch (...) {
            Debug::LogError("A service task failed");
        }
        {
            std::lock_guard lock(_mutex);
            _busy = false;
        }
        _idle.notify_all();
    }
}

}  // namespace strata
