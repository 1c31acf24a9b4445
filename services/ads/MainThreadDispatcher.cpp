/*
 * Keeps one process-wide list of actions behind a mutex: Enqueue appends to it, and Pump takes the
 * whole batch under the lock and then runs it in order.
 */
#include "services/ads/MainThreadDispatcher.h"

namespace HyperCasual::Ads {
namespace {
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void()>> running;
    std::thread::id main;
    bool mainKnown = false;
};
Queue& TheQueue() {
    static Queue q;
    return q;
}
}  // namespace

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.pending.push_back(std::move(action));
}

int MainThreadDispatcher::Pump() {
    Queue& q = TheQueue();
    {
        std::lock_guard lock(q.mutex);
        if (!q.mainKnown) {
            q.main = std::this_thread::get_id();
            q.mainKnown = true;
        }
        if (q.pending.empty()) return 0;
        // The swap lets the actions run without the lock, so an action may call Enqueue itself;
        // with the mutex still held it would deadlock.
        q.running.swap(q.pending);
    }
    const int n = static_cast<int>(q.running.size());
    for (auto& action : q.running)
        if (action) action();
    q.running.clear();
    return n;
}

std::thread::id MainThreadDispatcher::mainThread() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    // Before the first Pump this is a default id, which matches no running thread.
    return q.main;
}

void MainThreadDispatcher::Clear() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.pending.clear();
}

}  // namespace HyperCasual::Ads
