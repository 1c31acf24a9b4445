#include "course/roads/TurnaroundPoint.h"

#include <cmath>

#include "course/floors/BaseFloor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "player/core/PlayerProvider.h"
#include "player/movement/PlayerMover.h"

namespace Orvik {

using engine::Vector3;

namespace {
PlayerProvider* CarOf(engine::Collider* other) {
    return other ? other->gameObject()->GetComponentInParent<PlayerProvider>() : nullptr;
}
}  // namespace

void TurnaroundPoint::Awake() {
    myColl = GetComponent<engine::Collider>();
    if (myColl) myColl->SetIsTrigger(true);
}

void TurnaroundPoint::Activate(BaseFloor* floor, bool start) {
    myFloor = floor;
    isStart = start;
    if (myColl) myColl->SetEnabled(true);
    rate = 0;
    isPassed = false;
    exitPlayer = false;
    playerTrans.reset();
}

void TurnaroundPoint::SetEnter(Vector3 direct) {
    startPos = transform()->position() + direct * transform()->localScale().x;
    startDirect = {direct.x, 0, direct.z};
}

void TurnaroundPoint::SetExit(Vector3 direct) {
    exitPoint = transform()->position() + direct * transform()->localScale().x * 0.7f;
    exitDirect = {direct.x, 0, direct.z};
}

namespace {
// The car's body, not one of the triggers it carries (the near-miss area, the power-up's barrier), which
// reach well beyond it and would turn the car before it is at the turn.
bool IsCarBody(const engine::Collider* other) {
    return other && !other->isTrigger() && other->gameObject()->CompareTag("Player");
}
}  // namespace

void TurnaroundPoint::OnTriggerEnter(engine::Collider* other) {
    if (!IsCarBody(other)) return;
    exitPlayer = true;
    PlayerProvider* car = CarOf(other);
    if (isStart && car)
        if (auto* mover = car->GetComponent<PlayerMover>()) mover->SkipFloor(myFloor.get());
    playerTrans = other->transform();
    if (!car || car->MyState() != ActorState::State::Ignore) {
        startPos = other->transform()->position();
        const Vector3 forward = other->transform()->forward();
        startDirect = {forward.x, 0, forward.z};
    }
    maxDistance = (exitPoint - startPos).magnitude();
}

void TurnaroundPoint::OnTriggerExit(engine::Collider* other) {
    if (!IsCarBody(other)) return;
    PlayerProvider* car = CarOf(other);
    if (car && car->MyState() != ActorState::State::Operational) return;
    isPassed = true;
    exitPlayer = false;
}

Vector3 TurnaroundPoint::GetForward() {
    const engine::Transform* car = playerTrans.get();
    if (!car) return exitDirect;
    const Vector3 carPos = car->position();
    // A point entered exactly at its exit has nothing left to turn through.
    rate = maxDistance > 1e-4f ? 1.0f - engine::Mathf::Clamp01((exitPoint - carPos).magnitude() / maxDistance)
                               : 1.0f;
    const Vector3 a = Vector3::Lerp(car->forward(), (exitPoint - carPos).normalized(), 0.6f);
    const Vector3 b = Vector3::Lerp(startDirect, exitDirect, rate);
    // The turn steers the yaw only and leaves the body its own pitch, as the plain floors do: a pitch
    // forced from here fights the contacts with the road and tips the car into the ground.
    Vector3 heading = Vector3::Lerp(a, b, 0.7f);
    heading.y = 0;
    const float pitchY = engine::Mathf::Clamp(car->forward().y, -0.99f, 0.99f);
    return heading.normalized() * std::sqrt(1.0f - pitchY * pitchY) + Vector3(0, pitchY, 0);
}

}  // namespace Orvik
