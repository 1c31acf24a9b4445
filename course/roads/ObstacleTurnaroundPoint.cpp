#include "course/roads/ObstacleTurnaroundPoint.h"

#include "course/environment/MapModel.h"
#include "course/traffic/Obstacle.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Orvik {

void ObstacleTurnaroundPoint::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Obstacle")) return;
    auto* model = other->gameObject()->GetComponentInParent<MapModel>();
    auto* vehicle = model ? dynamic_cast<Obstacle*>(model->MapObj()) : nullptr;
    if (!vehicle || vehicle->IsCrash()) return;
    if (isStart) {
        // Already on the ring (a second touch of the same trigger): keep its place on the path.
        if (!vehicle->IsKinematic) return;
        vehicle->IsKinematic = false;
        vehicle->MyWayPointMover().Init(wayPoints);
    } else {
        vehicle->IsKinematic = true;
    }
}

}  // namespace Orvik
