#include "player/core/PlayerCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "player/core/PlayerProvider.h"

namespace Orvik {

void PlayerCollider::Awake() {
    provider = GetComponent<PlayerProvider>();
    if (!provider) return;
    provider->onDeactivateAction += [this](MapObject* opp, float rate) { Deactivate(opp, rate); };
    provider->onGoalAction += [this] { OnGoal(); };
    provider->onReactivateAction += [this] { Reactivate(); };
}

void PlayerCollider::Prepare() {
    // The body's solid collider, not the near-miss trigger that hangs below the car too.
    myCollider = nullptr;
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true))
        if (!c->isTrigger()) {
            myCollider = c;
            break;
        }
}

void PlayerCollider::Init() {
    SetColliderEnabled(true);
}

void PlayerCollider::Deactivate(MapObject*, float) {
    SetColliderEnabled(false);
}

void PlayerCollider::Reactivate() {
    SetColliderEnabled(true);
}

void PlayerCollider::OnGoal() {
    SetColliderEnabled(false);
}

void PlayerCollider::SetColliderEnabled(bool value) {
    if (myCollider) myCollider->SetEnabled(value);
}

void PlayerCollider::OnCollisionEnter(const engine::Collision& collision) {
    // The collider's own node: it is the traffic's model that carries the tag, not the body above it.
    if (provider && collision.collider) provider->OnCollideEnter(collision.collider->transform());
}

}  // namespace Orvik
