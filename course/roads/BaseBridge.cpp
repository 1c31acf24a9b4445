/*
 * Lays the lane as its parent does, then fits the centre strip of a nearly straight bridge without
 * traffic to the lane's length.
 */
#include "course/roads/BaseBridge.h"

#include "engine/render/Renderer.h"

namespace Orvik {

void BaseBridge::Place(const LevelTable::Floor& floorInfo) {
    BilliardsCarRoad::Place(floorInfo);
    if (directAngle >= -4 && directAngle <= 4 && floorInfo.freeParam3 <= 0)
        if (engine::Renderer* strip = centerFloor.get()) {
            engine::Transform* t = strip->transform();
            const Vector3 s = t->localScale();
            t->SetLocalScale({s.x, s.y, static_cast<float>(laneLength)});
        }
    if (speedRate <= 0) StopTraffic();
}

void BaseBridge::OnActivate() {
    // Bypasses the parent's version, which would also start FirstTraffic.
    AirSpace::OnActivate();
    StopTraffic();
    if (speedRate > 0) obstacleCor = StartCoroutine(SteadyTraffic());
}

}  // namespace Orvik
