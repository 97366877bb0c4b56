#pragma once
// One thread for the services' own work (the analytics readiness answer), as the real services
// answer on threads of their own. Tasks run one at a time in the order posted. The headless
// device waits for the thread after each frame's service step, so the answer still crosses
// threads but lands in the same frame on every run.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace strata {

class ServiceWorker {
public:
    ServiceWorker();
    // Runs what is queued, then joins the thread.
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    void Post(std::function<void()> task);
    // Returns once every task posted so far has run.
    void WaitIdle();

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _tasks;
    bool _busy = false;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace strata
