#pragma once
// The queue through which the ad networks' answers, which arrive on their own threads, reach the game:
// any thread enqueues, the main thread runs them between frames (the program pumps it with the network
// answers, before Update).

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace HyperCasual::Ads {

class MainThreadDispatcher {
  public:
    static void Enqueue(std::function<void()> action);
    // Runs what was queued, on the calling thread; answers how many ran. Actions queued while running
    // wait for the next pump.
    static int Pump();
    // The thread that pumps (the first one that did); tests check deliveries against it.
    static std::thread::id mainThread();
    // Drops everything queued (a shut-down).
    static void Clear();
};

}  // namespace HyperCasual::Ads
