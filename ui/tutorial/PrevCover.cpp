/*
 * Watches the touch phase while the player is inside this trigger and, once the finger proves to
 * have been lifted, cancels the coming time stop and turns itself off.
 */
#include "ui/tutorial/PrevCover.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "player/input/TapUtility.h"
#include "ui/tutorial/TutorialTimeStop.h"

namespace Orvik {

void PrevCover::OnEnable() {
    isStop = false;
    isMove = false;
    if (auto* trigger = GetComponent<engine::Collider>()) trigger->SetEnabled(true);
}

void PrevCover::OnTriggerStay(engine::Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    const TouchInfo phase = TapUtility::GetTouchInfo();
    if (phase == TouchInfo::Moved || phase == TouchInfo::Stationary) isMove = true;
    if (phase == TouchInfo::None) isStop = true;
    // The flags build up over successive stay calls, so None then Moved counts the same as Moved
    // then None.
    if (phase == TouchInfo::Ended || (isStop && isMove)) {
        if (TutorialTimeStop* stop = timerStop.get()) {
            stop->canUse = false;
            stop->NeedlessTimeStop();
        }
        if (auto* trigger = GetComponent<engine::Collider>()) trigger->SetEnabled(false);
    }
}

}  // namespace Orvik
