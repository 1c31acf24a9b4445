/*
 * Queues statistics by name, logs the device in and sends the queue in batches, one request at a
 * time. Saving a value, a successful login and a finished update all lead to SendPending, which
 * does nothing until its conditions hold. Failures worth retrying go through ScheduleRetry, and
 * Update resumes with a login or a send depending on whether a session exists. Answers reach the
 * object through a shared pointer cell that is nulled when the object goes away.
 */
#include "services/user/PlayerDataBackend.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendProtocol.h"
#include "platform/backend/BackendService.h"
#include "platform/backend/DeviceIdentity.h"
#include "platform/http/HttpClient.h"
#include "platform/json/BoundedJson.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/storage/SettingsObject.h"

namespace HyperCasual::Backend {
namespace {

// Set in Awake by the first component and cleared by that same component, so a duplicate being
// destroyed does not unset it.
PlayerDataBackend* instance = nullptr;

// Joins the names for log lines and leaves the values out: Level=4 and PlayTime=90 give "Level,
// PlayTime".
std::string Names(const std::map<std::string, int>& values) {
    std::string out;
    for (const auto& [name, value] : values) out += (out.empty() ? "" : ", ") + name;
    return out;
}

// The backend's title id: a short configuration code shipped in the settings.
class PlayerDataBackendSettings : public SettingsObject<PlayerDataBackendSettings> {
  public:
    static constexpr const char* kSettingsName = "PlayerDataBackend";
    std::string titleId;

  protected:
    // Without a string titleId the error is logged and the member keeps its value, empty by
    // default.
    void LoadSettings(const std::string& jsonText) override {
        const nlohmann::json doc = platform::json::ParseBounded(jsonText);
        if (doc.is_object() && doc.contains("titleId") && doc["titleId"].is_string())
            titleId = doc["titleId"].get<std::string>();
        else
            engine::Debug::LogError("settings PlayerDataBackend has no titleId");
    }
};

}  // namespace

// Defined here, like the destructor, because the header only forward declares BackendClient and
// the unique_ptr needs the complete type.
PlayerDataBackend::PlayerDataBackend() = default;
// A copy (a template instantiated into the scene) starts on its own, not logged in.
PlayerDataBackend::PlayerDataBackend(const PlayerDataBackend& other) : engine::MonoBehaviour(other) {}
// Repeats the detaching of OnDestroy, so a late answer finds null however the object ended. self_
// is empty in a copy or a duplicate whose Awake never created it.
PlayerDataBackend::~PlayerDataBackend() {
    if (self_) *self_ = nullptr;
    if (instance == this) instance = nullptr;
}

PlayerDataBackend* PlayerDataBackend::Instance() {
    return instance;
}

void PlayerDataBackend::Awake() {
    if (instance && instance != this) {
        // The whole game object goes, not just this component. Returning here leaves self_ empty
        // and sends no login.
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // Must exist before Login, whose callback copies it and dereferences the copy.
    self_ = std::make_shared<PlayerDataBackend*>(this);
    Login();
}

void PlayerDataBackend::OnDestroy() {
    if (self_) *self_ = nullptr;
    if (instance == this) instance = nullptr;
    // Counts only queued values; a batch still in flight has already left pending_.
    if (!pending_.empty())
        engine::Debug::LogWarning("PlayerDataBackend: " + std::to_string(pending_.size()) +
                                  " statistics were not sent before the end: " + Names(pending_));
}

void PlayerDataBackend::Update() {
    if (!waiting_ || off_ || engine::Time::realtimeSinceStartup() < retryAt_) return;
    // Cleared before the retry, since SendPending returns at once while waiting_ is set.
    waiting_ = false;
    if (!loggedIn_)
        Login();
    else
        SendPending();
}

void PlayerDataBackend::ScheduleRetry() {
    // Doubles up to the cap: 5, 10, 20, 40, 80, 160, then 300 s. A successful login or update sets
    // the delay to 0, so the next failure starts at 5 s again.
    retryDelay_ = retryDelay_ <= 0 ? kFirstRetryDelay : std::min(retryDelay_ * 2, kLastRetryDelay);
    retryAt_ = engine::Time::realtimeSinceStartup() + retryDelay_;
    waiting_ = true;
}

void PlayerDataBackend::TakeBack(const std::map<std::string, int>& values) {
    // If Level=3 was in flight and Level=4 was saved meanwhile, try_emplace keeps the 4.
    for (const auto& [name, value] : values) pending_.try_emplace(name, value);  // a newer value stays
}

void PlayerDataBackend::Login() {
    // One login at a time, and none while a session is held; the 401 path clears loggedIn_ first
    // for this reason.
    if (loggingIn_ || loggedIn_) return;
    const std::string url = platform::backend::BackendService::CurrentUrl();
    if (url.empty()) {
        engine::Debug::LogWarning("PlayerDataBackend: no statistics backend is running; statistics are off");
        // Nothing resets off_, so this instance stays off for the rest of its life and later saves
        // are ignored.
        off_ = true;
        pending_.clear();
        return;
    }
    const platform::backend::DeviceIdentity device =
        platform::backend::LoadDeviceIdentity(engine::Application::persistentDataPath());
    if (device.deviceId.empty()) {
        engine::Debug::LogWarning("PlayerDataBackend: no device identifier; statistics are off");
        off_ = true;
        pending_.clear();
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
        // Null once the component is destroyed; the shared cell itself lives on as long as a
        // callback holds it.
        PlayerDataBackend* backend = *self;
        if (!backend) return;
        backend->loggingIn_ = false;
        if (!result.ok) {
            if (result.worthRetrying()) {
                // Runs before the log line, which prints the delay chosen here. The queued values
                // stay for the next login.
                backend->ScheduleRetry();
                engine::Debug::LogWarning("PlayerDataBackend: login failed, trying again in " +
                                          std::to_string(static_cast<int>(backend->retryDelay_)) +
                                          " s: " + result.error);
            } else {
                engine::Debug::LogWarning(
                    "PlayerDataBackend: login failed, statistics are off: " + result.error +
                    (backend->pending_.empty() ? std::string() : "; not sent: " + Names(backend->pending_)));
                backend->off_ = true;
                backend->pending_.clear();
            }
            return;
        }
        backend->sessionToken_ = result.sessionToken;
        backend->loggedIn_ = true;
        // Stays true until an update succeeds, so a 401 can tell a session that never worked from
        // one that expired.
        backend->freshSession_ = true;
        backend->retryDelay_ = 0;
        engine::Debug::Log("PlayerDataBackend: logged in" +
                           std::string(result.newlyCreated ? " with a new account" : ""));
        // Queues the stored play time, 0 when there is none, and the SendPending inside also sends
        // whatever was saved before the login.
        backend->SavePlayerData("PlayTime", engine::PlayerPrefs::GetInt("PlayTime", 0));
    });
}

void PlayerDataBackend::SavePlayerData(const std::string& statisticName, int value) {
    if (off_) return;
    pending_[statisticName] = value;
    SendPending();
}

void PlayerDataBackend::SendPending() {
    // While any of these holds, values simply stay in pending_. The waiting_ check keeps a new
    // save from cutting a retry pause short.
    if (!loggedIn_ || !client_ || sending_ || waiting_ || pending_.empty()) return;
    std::map<std::string, int> batch;
    // Moves entries out in name order up to the limit per request; the rest go out after this
    // batch is answered.
    while (!pending_.empty() && batch.size() < platform::backend::kMaxStatisticsPerUpdate)
        batch.insert(pending_.extract(pending_.begin()));
    sending_ = true;
    client_->UpdateStatistics(
        sessionToken_, {batch.begin(), batch.end()},
        [self = self_, batch](const platform::backend::BackendResult& result) {
            PlayerDataBackend* backend = *self;
            if (!backend) return;
            backend->sending_ = false;
            if (result.ok) {
                engine::Debug::Log("User statistics updated");
                backend->freshSession_ = false;
                backend->retryDelay_ = 0;
            } else if (result.status == 401) {
                // The session ended (replaced or expired): log in again and send these with the new one.
                // A session refused straight after its login waits before the next attempt.
                backend->TakeBack(batch);
                backend->loggedIn_ = false;
                backend->sessionToken_.clear();
                // A session that has already stored an update logs in again at once; one refused
                // before that waits, so login and refusal cannot chase each other without a pause.
                const bool wait = backend->freshSession_;
                engine::Debug::LogWarning("PlayerDataBackend: the session was refused, logging in again: " +
                                          result.error);
                if (wait)
                    backend->ScheduleRetry();
                else
                    backend->Login();
                return;
            } else if (result.worthRetrying()) {
                backend->TakeBack(batch);
                backend->ScheduleRetry();
                engine::Debug::LogWarning(
                    "PlayerDataBackend: " + Names(batch) + " not updated, trying again in " +
                    std::to_string(static_cast<int>(backend->retryDelay_)) + " s: " + result.error);
                return;
            } else {
                engine::Debug::LogWarning("PlayerDataBackend: " + Names(batch) +
                                          " not updated: " + result.error);
            }
            // Reached after success or an outright refusal, to send what was queued meanwhile. The
            // two branches that put the batch back return earlier.
            backend->SendPending();
        });
}

}  // namespace HyperCasual::Backend
