#pragma once
// Sends a few player statistics to the statistics backend. The first instance logs in with the device
// identifier when it is created and survives scene loads; later instances remove themselves. Nothing
// waits on the backend: results arrive through the HTTP queue the frame loop pumps, failures are logged
// and ignored, and statistics sent before the login completed are dropped.
//
// The backend address comes from platform::backend::BackendService (started by the program); the title
// id from the "PlayerDataBackend" settings.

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

    void Awake() override;
    void OnDestroy() override;

  private:
    void Login();

    std::unique_ptr<platform::backend::BackendClient> client_;
    std::string sessionToken_;  // in memory only
    bool loggedIn_ = false;
    bool loggingIn_ = false;
    // Answers that arrive after this object is gone must not touch it.
    std::shared_ptr<PlayerDataBackend*> self_;
};

}  // namespace HyperCasual::Backend
