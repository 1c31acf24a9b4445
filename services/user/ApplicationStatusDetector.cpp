/*
 * Turns reports about the window and a per-frame check of the screen format into events. The
 * static report calls act on the single registered instance and do nothing before Awake has set it
 * or after OnDestroy has cleared it.
 */
#include "services/user/ApplicationStatusDetector.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "platform/http/HttpClient.h"

namespace HyperCasual {
namespace {
ApplicationStatusDetector* instance = nullptr;

std::function<double()>& ClockSlot() {
    static std::function<double()> clock;
    return clock;
}
double Now() {
    if (ClockSlot()) return ClockSlot()();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

ApplicationStatusDetector* ApplicationStatusDetector::Instance() {
    if (instance) return instance;
    engine::GameObject* go = engine::GameObject::Create("ApplicationStatusDetector");
    go->AddComponent<ApplicationStatusDetector>();
    // Relies on Awake having registered the new component.
    return instance;
}

void ApplicationStatusDetector::Awake() {
    if (instance && instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    format_ = ScreenUtility::GetScreenFormat();
}

void ApplicationStatusDetector::OnDestroy() {
    // A duplicate destroyed by Awake must not unregister the live instance.
    if (instance == this) instance = nullptr;
}

void ApplicationStatusDetector::Update() {
    const ScreenUtility::ScreenFormat now = ScreenUtility::GetScreenFormat();
    if (now != format_) {
        format_ = now;
        OnChangeOrientation.Invoke(now);
    }
}

bool ApplicationStatusDetector::HasNetworkConnection() {
    return platform::http::HasNetworkInterface();
}

void ApplicationStatusDetector::ReportSuspend() {
    // A negative suspendedAt_ means not suspended, so a repeated report is ignored and the first
    // time is kept.
    if (!instance || instance->suspendedAt_ >= 0) return;
    instance->suspendedAt_ = Now();
    instance->OnSuspend.Invoke();
}

void ApplicationStatusDetector::ReportResume() {
    if (!instance || instance->suspendedAt_ < 0) return;
    // Suspending at 10 and resuming at 14.5 reports 4.5 seconds.
    const double away = Now() - instance->suspendedAt_;
    // Cleared before the event, so a resume reported again from a handler is ignored.
    instance->suspendedAt_ = -1;
    instance->OnResume.Invoke(away);
}

void ApplicationStatusDetector::ReportQuit() {
    if (instance) instance->OnQuit.Invoke();
}

void ApplicationStatusDetector::SetClock(std::function<double()> clock) {
    ClockSlot() = std::move(clock);
}

}  // namespace HyperCasual
