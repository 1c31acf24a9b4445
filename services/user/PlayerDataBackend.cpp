#include "services/user/PlayerDataBackend.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendService.h"
#include "platform/backend/DeviceIdentity.h"
#include "platform/http/HttpClient.h"
#include "platform/json/BoundedJson.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/storage/SettingsObject.h"

namespace HyperCasual::Backend {
namespace {

PlayerDataBackend* instance = nullptr;

// The backend's title id: a short configuration code shipped in the settings.
class PlayerDataBackendSettings : public SettingsObject<PlayerDataBackendSettings> {
  public:
    static constexpr const char* kSettingsName = "PlayerDataBackend";
    std::string titleId;

  protected:
    void LoadSettings(const std::string& jsonText) override {
        const nlohmann::json doc = platform::json::ParseBounded(jsonText);
        if (doc.is_object() && doc.contains("titleId") && doc["titleId"].is_string())
            titleId = doc["titleId"].get<std::string>();
        else
            engine::Debug::LogError("settings PlayerDataBackend has no titleId");
    }
};

}  // namespace

PlayerDataBackend::PlayerDataBackend() = default;
// A copy (a template instantiated into the scene) starts on its own, not logged in.
PlayerDataBackend::PlayerDataBackend(const PlayerDataBackend& other) : engine::MonoBehaviour(other) {}
PlayerDataBackend::~PlayerDataBackend() {
    if (self_) *self_ = nullptr;
    if (instance == this) instance = nullptr;
}

PlayerDataBackend* PlayerDataBackend::Instance() {
    return instance;
}

void PlayerDataBackend::Awake() {
    if (instance && instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    self_ = std::make_shared<PlayerDataBackend*>(this);
    Login();
}

void PlayerDataBackend::OnDestroy() {
    if (self_) *self_ = nullptr;
    if (instance == this) instance = nullptr;
}

void PlayerDataBackend::Login() {
    const std::string url = platform::backend::BackendService::CurrentUrl();
    if (url.empty()) {
        engine::Debug::LogWarning("PlayerDataBackend: no statistics backend is running; statistics are off");
        return;
    }
    const platform::backend::DeviceIdentity device =
        platform::backend::LoadDeviceIdentity(engine::Application::persistentDataPath());
    if (device.deviceId.empty()) {
        engine::Debug::LogWarning("PlayerDataBackend: no device identifier; statistics are off");
        return;
    }
    client_ = std::make_unique<platform::backend::BackendClient>(platform::http::HttpClient::Default(), url);
    platform::backend::LoginRequest request;
    request.titleId = PlayerDataBackendSettings::Instance().titleId;
    request.deviceId = device.deviceId;
    request.deviceModel = device.deviceModel;
    request.operatingSystem = device.operatingSystem;
    request.createAccount = true;
    loggingIn_ = true;
    client_->LoginWithDevice(request, [self = self_](const platform::backend::LoginResult& result) {
        PlayerDataBackend* backend = *self;
        if (!backend) return;
        backend->loggingIn_ = false;
        if (!result.ok) {
            engine::Debug::LogWarning("PlayerDataBackend: login failed, statistics are off: " + result.error);
            return;
        }
        backend->sessionToken_ = result.sessionToken;
        backend->loggedIn_ = true;
        engine::Debug::Log("PlayerDataBackend: logged in" +
                           std::string(result.newlyCreated ? " with a new account" : ""));
        backend->SavePlayerData("PlayTime", engine::PlayerPrefs::GetInt("PlayTime", 0));
    });
}

void PlayerDataBackend::SavePlayerData(const std::string& statisticName, int value) {
    if (!loggedIn_ || !client_) return;
    client_->UpdateStatistic(sessionToken_, statisticName, value,
                             [self = self_, statisticName](const platform::backend::BackendResult& result) {
                                 if (!*self) return;
                                 if (result.ok)
                                     engine::Debug::Log("User statistics updated");
                                 else
                                     engine::Debug::LogWarning("PlayerDataBackend: " + statisticName +
                                                               " not updated: " + result.error);
                             });
}

}  // namespace HyperCasual::Backend
