#pragma once
// The common body of the three test networks: a worker thread that answers loads after the configured
// delay with the configured fill, and a show that hands the ad to the presenter and reports opened,
// impression, (reward), (click) and closed from the worker thread.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdNetwork.h"

namespace platform::ads {

class SimulatedAdNetwork : public AdNetwork {
  public:
    // `noFill` is the network's own wording of an empty answer.
    SimulatedAdNetwork(std::string tag, std::string noFill, NetworkBehaviour defaults);
    ~SimulatedAdNetwork() override;

    const std::string& tag() const override { return tag_; }
    void Initialize(const std::string& appId) override;
    void SetListener(Listener listener) override;
    void SetBehaviour(const NetworkBehaviour& behaviour) override;
    NetworkBehaviour behaviour() const override;
    void Load(AdFormat format, const std::string& placement) override;
    bool IsLoaded(AdFormat format) const override;
    bool Show(AdFormat format) override;
    void DestroyBanner() override;
    void SetLockstep(bool on) override;
    void AdvanceTo(double seconds) override;

  private:
    enum class SlotState { Empty, Loading, Loaded, Showing };
    struct Slot {
        SlotState state = SlotState::Empty;
        std::string placement;
    };
    struct Job {
        std::chrono::steady_clock::time_point due;
        double dueSimulated = 0;
        std::function<void()> run;
    };
    bool HasDueJob() const;
    void Post(std::chrono::milliseconds delay, std::function<void()> run);
    void Emit(AdEvent::Kind kind, AdFormat format, std::string message = {});
    void Run();

    const std::string tag_;
    const std::string noFill_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool lockstep_ = false;
    bool busy_ = false;
    double simNow_ = 0;
    NetworkBehaviour behaviour_;
    Listener listener_;
    std::map<AdFormat, Slot> slots_;
    std::vector<Job> jobs_;
    std::mt19937 random_;
    bool stopping_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::thread worker_;
};

}  // namespace platform::ads
