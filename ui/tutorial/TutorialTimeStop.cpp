/*
 * Entering the trigger releases the road at once when canUse is false, and otherwise starts the
 * TimeStop coroutine. That fades time and light down, polls the touch until the finger is up,
 * restores both and then releases the road. PrevCover comes in through NeedlessTimeStop instead,
 * which releases without touching time, light or caption.
 */
#include "ui/tutorial/TutorialTimeStop.h"

#include "camera/TimeController.h"
#include "course/environment/DirectionalLight.h"
#include "course/roads/TutorialStop.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "player/input/TapUtility.h"
#include "ui/parts/UiParts.h"
#include "ui/tutorial/TutorialSpot.h"

namespace Orvik {

void TutorialTimeStop::OnCloned(const engine::CloneMap& map) {
    myRoad = map.Map(myRoad);
    spot = map.Map(spot);
    // The light is looked up in the scene rather than mapped from the template.
    myLight = nullptr;
    cor = {};
}

void TutorialTimeStop::Awake() {
    myLight = engine::GameObject::FindObjectOfType<DirectionalLight>();
}

// A pooled floor comes back for the next run with its trigger armed again.
void TutorialTimeStop::OnEnable() {
    if (auto* trigger = GetComponent<engine::Collider>()) trigger->SetEnabled(true);
}

void TutorialTimeStop::DisableTrigger() {
    if (auto* trigger = GetComponent<engine::Collider>()) trigger->SetEnabled(false);
}

void TutorialTimeStop::Release() {
    if (TutorialStop* road = myRoad.get()) road->OnRelease();
}

void TutorialTimeStop::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    // Disarmed before either branch, so another entry cannot release the road twice or restart the
    // stop.
    DisableTrigger();
    if (!canUse) {
        Release();
        return;
    }
    if (cor.IsRunning()) StopCoroutine(cor);
    cor = StartCoroutine(TimeStop());
}

void TutorialTimeStop::ShowCaption(bool show) {
    engine::GameObject* go = engine::GameObject::Find(kCaptionName);
    UiParts* caption = go ? go->GetComponent<UiParts>() : nullptr;
    if (!caption) return;
    if (show)
        caption->Show();
    else
        caption->Hide();
}

void TutorialTimeStop::NeedlessTimeStop() {
    Release();
    DisableTrigger();
}

engine::Routine TutorialTimeStop::TimeStop() {
    TouchInfo phase = TapUtility::GetTouchInfo();
    TimeController* time = TimeController::Instance();
    // Awake may have found no light; if there is still none, the lesson runs without the dimming.
    if (!myLight) myLight = engine::GameObject::FindObjectOfType<DirectionalLight>();
    if (time) time->FadeTimer(1, 0, kFadeSeconds);
    if (DirectionalLight* light = myLight.get()) light->UpdateIntensity(1, 0, kFadeSeconds, nullptr);
    ShowCaption(true);
    // With no finger down the phase is None, so the loop is skipped and the road is released in
    // this same step.
    while (phase == TouchInfo::Moved || phase == TouchInfo::Stationary) {
        // Waits by frame, since a wait in scaled time would not finish at time scale 0.
        co_await engine::NextFrame();
        phase = TapUtility::GetTouchInfo();
    }
    // Lifting the finger is the lesson: full speed at once.
    if (time) time->UpdateTimeScale(1);
    ShowCaption(false);
    if (DirectionalLight* light = myLight.get()) light->UpdateIntensity(0, 1, kFadeSeconds, nullptr);
    Release();
    co_await engine::WaitRealtime(kHideSpotDelay);
    if (TutorialSpot* sign = spot.get()) sign->Hide();
}

}  // namespace Orvik
