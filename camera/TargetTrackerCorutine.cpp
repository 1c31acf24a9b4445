/*
 * Runs the shared follow step in a coroutine owned by the user object. StartTrack stops the old
 * routine, stores the new user and starts Track, which moves that user once a frame. A missing
 * target makes Track deactivate the user and end, so set the target before StartTrack.
 */
#include "camera/TargetTrackerCorutine.h"

#include "camera/TrackStep.h"
#include "engine/core/Time.h"

void TargetTrackerCorutine::StartTrack(Orvik::MapObject* newUser) {
    // The routine belongs to the old user, so it has to be stopped there before user is
    // overwritten.
    if (Orvik::MapObject* old = user.get(); old && trackCor.IsRunning()) old->StopCoroutine(trackCor);
    user = newUser;
    playTracking = true;
    if (newUser && newUser->gameObject()->activeInHierarchy()) trackCor = newUser->StartCoroutine(Track());
}

void TargetTrackerCorutine::StopTrack() {
    playTracking = false;
    // Stopping the routine here keeps Track from reaching its Deactivate call, so the user stays
    // active; UpdateIsTrack(false) alone lets a running routine deactivate it.
    if (Orvik::MapObject* u = user.get(); u && trackCor.IsRunning()) u->StopCoroutine(trackCor);
}

engine::Vector3 TargetTrackerCorutine::GoalPos() const {
    const engine::Transform* t = target.get();
    if (!t) return engine::Vector3::zero();
    return trackType == TrackType::DiffSync ? t->position() + basePos : t->position();
}

engine::Routine TargetTrackerCorutine::Track() {
    while (true) {
        // Read again after every wait, as either object may be gone by then.
        const engine::Transform* t = target.get();
        Orvik::MapObject* u = user.get();
        if (!u) co_return;
        if (!playTracking || !t || !t->gameObject()->activeInHierarchy()) {
            u->Deactivate();
            co_return;
        }
        Orvik::TrackStep::Follow(*u->transform(), *t, GoalPos(), trackMethod == TrackMethod::Slerp, speed,
                                 hasLimitHeight, heightRange, isSyncDirection, engine::Time::deltaTime());
        co_await engine::NextFrame();
    }
}

void TargetTrackerCorutine::UpdateTargetInTheMoment(const engine::Transform* t) {
    target = t;
    if (Orvik::MapObject* u = user.get(); u && t) u->transform()->SetPosition(GoalPos());
}

void TargetTrackerCorutine::UpdateSpeed(int newSpeed) {
    speed = engine::Mathf::Clamp(newSpeed, 1, 20);
}

float TargetTrackerCorutine::CurrentDistance() const {
    const engine::Transform* t = target.get();
    const Orvik::MapObject* u = user.get();
    return t && u ? engine::Vector3::Distance(u->transform()->position(), t->position()) : 0.0f;
}
