/*
 * Plays the burst in place while a child object's tracker follows 0.5 above the car. Awake
 * prepares that child with tracking off, PlayEffect switches it on, and the finish callback
 * switches it off and deactivates the object.
 */
#include "camera/effects/CoinEffect.h"

#include "course/tables/ICourseRider.h"
#include "engine/core/GameObject.h"

namespace Orvik {

void CoinEffect::OnCloned(const engine::CloneMap& map) {
    targetTracker = map.Map(targetTracker);
}

void CoinEffect::Awake() {
    BaseEffect::Awake();
    // Takes the first tracker that sits on another object, since one on this object would drag the
    // burst along.
    for (TargetTracker* t : GetComponentsInChildren<TargetTracker>(true))
        if (t->gameObject() != gameObject()) {
            targetTracker = t;
            break;
        }
    if (TargetTracker* t = Tracker()) {
        t->UpdateTrackType(TargetTracker::TrackType::DiffSync);
        t->UpdateBasePos(kTrackOffset);
        t->UpdateIsTrack(false);
    }
}

void CoinEffect::PlayEffect(Vector3 pos) {
    transform()->SetPosition(pos);
    if (TargetTracker* t = Tracker()) {
        if (!t->Target())
            if (auto* car = engine::GameObject::FindObjectOfType<ICourseRider>())
                t->UpdateTarget(car->RiderTrans());
        // The tracker's own creation may come after ours and take its position as the offset.
        t->UpdateBasePos(kTrackOffset);
        t->UpdateIsTrack(true);
    }
    engine::Ref<CoinEffect> self(this);
    Play([self] {
        // Runs frames later, when the effect may be gone.
        if (!self) return;
        if (TargetTracker* t = self->Tracker()) t->UpdateIsTrack(false);
        self->gameObject()->SetActive(false);
    });
}

}  // namespace Orvik
