#pragma once
// The one place where another thread hands work to the frame loop (a network answer, a service
// callback). The loop drains it at the start of every frame, on the main thread.
#include <functional>
#include <mutex>
#include <vector>

namespace strata {

class MainThreadQueue {
public:
    static void Post(std::function<void()> work) {
        std::lock_guard lock(Mutex());
        Pending().push_back(std::move(work));
    }

    // Runs what was posted before the call; work posted while draining waits for the next drain.
    static void Drain() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(Mutex());
            batch.swap(Pending());
        }
        for (auto& work : batch) work();
    }

    static void Clear() {
        std::lock_guard lock(Mutex());
        Pending().clear();
    }

private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::function<void()>>& Pending() {
        static std::vector<std::function<void()>> pending;
        return pending;
    }
};

}  // namespace strata
