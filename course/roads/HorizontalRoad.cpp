#include "course/roads/HorizontalRoad.h"

#include "engine/render/Renderer.h"

namespace Orvik {

void HorizontalRoad::Place(const LevelTable::Floor& floorInfo) {
    BilliardsRoad::Place(floorInfo);
    if (engine::Renderer* strip = centerFloor.get()) {
        engine::Transform* t = strip->transform();
        const Vector3 s = t->localScale();
        t->SetLocalScale({s.x, s.y, static_cast<float>(laneLength)});
    }
}

void HorizontalRoad::PutFiller(Vector3 prevPos, Vector3 pf, Vector3 f, bool isClockwise) {
    PutTurnStrip(prevPos, pf, f, isClockwise, true);
}

}  // namespace Orvik
