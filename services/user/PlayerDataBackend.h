#pragma once
// Sends a few player statistics to the statistics backend. The first instance logs in with the device
// identifier when it is created and survives scene loads; later instances remove themselves. Nothing
// waits on the backend: results arrive through the HTTP queue the frame loop pumps and failures are logged.
//
// Statistics are never lost to timing: a value saved before the login has finished, while the backend is
// unreachable or while an earlier update is still on its way waits in memory and goes out as soon as a
// session is there, the newest value of each statistic winning. One update request is in flight at a time,
// so the backend always receives a statistic's values in the order they were saved. A login or an update
// that failed for want of a backend (no answer, 429, 5xx) is tried again after a pause that grows from
// 5 s to 5 min; an expired session logs in again. Values the backend refuses outright are logged and dropped.
//
// The backend address comes from platform::backend::BackendService (started by the program); the title
// id from the "PlayerDataBackend" settings.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace platform::backend {
class BackendClient;
}

namespace HyperCasual::Backend {

class PlayerDataBackend : public engine::MonoBehaviour {
  public:
    PlayerDataBackend();
    PlayerDataBackend(const PlayerDataBackend& other);
    ~PlayerDataBackend() override;

    // The living instance, or null.
    static PlayerDataBackend* Instance();

    void SavePlayerData(const std::string& statisticName, int value);
    void SavePlayerLevel(int level) { SavePlayerData("Level", level); }

    bool isLoggedIn() const { return loggedIn_; }
    // True while a login has been sent and not answered.
    bool isLoggingIn() const { return loggingIn_; }

    // Statistics saved and not yet stored by the backend (those of the update in flight excluded).
    const std::map<std::string, int>& pendingStatistics() const { return pending_; }
    // Seconds of real time before a failed login or update is tried again (0 when none is due).
    float retryDelay() const { return waiting_ ? retryDelay_ : 0; }

    static constexpr float kFirstRetryDelay = 5.0f;
    static constexpr float kLastRetryDelay = 300.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Login();
    void SendPending();
    // Puts the values of a failed update back, unless a newer value was saved meanwhile.
    void TakeBack(const std::map<std::string, int>& values);
    void ScheduleRetry();

    std::unique_ptr<platform::backend::BackendClient> client_;
    std::string sessionToken_;  // in memory only
    bool loggedIn_ = false;
    bool loggingIn_ = false;
    bool off_ = false;  // no backend, no device id, or a login the backend refused: nothing is sent
    std::map<std::string, int> pending_;
    bool sending_ = false;
    bool freshSession_ = false;  // logged in and no update stored with this session yet
    bool waiting_ = false;       // a failed login or update waits for retryAt_
    float retryDelay_ = 0;       // the last pause; 0 after a success
    float retryAt_ = 0;          // realtimeSinceStartup of the next attempt
    // Answers that arrive after this object is gone must not touch it.
    std::shared_ptr<PlayerDataBackend*> self_;
};

}  // namespace HyperCasual::Backend
