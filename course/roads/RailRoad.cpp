/*
 * Runs trains across the floor from the end that isRight selects. Activate binds the floor, draws
 * that end and starts the alarm; each SpawnTrain call then takes a train from the pool and starts
 * it beyond the end. The floor supplies the lengths and the gimmick that is told of each train.
 */
#include "course/roads/RailRoad.h"

#include <cmath>

#include "course/floors/BaseGimmick.h"
#include "course/floors/ISpawnedObstacle.h"
#include "course/pool/ObjectPutter.h"
#include "course/traffic/CrossingAlarm.h"
#include "engine/core/Random.h"

namespace Orvik {

using engine::Quaternion;
using engine::Vector3;

void RailRoad::Awake() {
    BaseSide::Awake();
    alarm = GetComponentInChildren<CrossingAlarm>(true);
}

void RailRoad::Activate(BaseFloor* floor) {
    myFloor = floor;
    MapObject::Activate();
    // Drawn anew on each activation, so SetIsRight has to be called after Activate to have effect.
    isRight = engine::Random::value() < 0.5f;
    if (alarm) alarm->Activate();
    isCrash = false;
}

void RailRoad::SpawnTrain() {
    BaseFloor* floor = myFloor.get();
    if (!floor) return;
    const Vector3 p = GetMaxPos(isRight, false);
    // GetMaxPos gives the road's end, and this moves half a length further out. With the centre at
    // 0 and length 100, a right-hand train starts at 100 and gets distance 200, enough to reach
    // -100.
    const float x = p.x + floor->RoadLength() * (isRight ? 0.5f : -0.5f);
    SpawnObstacle(SpawnerType::Train, {x, p.y, p.z}, isRight, 2.0f * std::fabs(x - transform()->position().x),
                  1.0f);
}

MapObject* RailRoad::SpawnObstacle(SpawnerType type, Vector3 spawnPos, bool isRightLane, float distance,
                                   float speedRate) {
    ObjectPutter* putter = ObjectPutter::Instance();
    engine::Transform* node = putter ? putter->PutObject(type) : nullptr;
    if (!node) return nullptr;
    node->SetPosition(spawnPos);
    // Turns the object towards the opposite end: from the right it faces negative x, from the left
    // positive x.
    node->SetRotation(Quaternion::Euler(0, isRightLane ? -90.0f : 90.0f, 0));
    auto* obj = node->gameObject()->GetComponent<MapObject>();
    // Init comes before the gimmick's call, so the gimmick receives an obstacle that already has
    // its floor, distance and speed.
    if (auto* obstacle = node->gameObject()->GetComponent<ISpawnedObstacle>())
        obstacle->Init(myFloor.get(), distance, speedRate);
    if (BaseFloor* floor = myFloor.get(); floor && floor->MyFloorInfo().myGimmick && obj)
        floor->MyFloorInfo().myGimmick->OnSpawnObstacle(obj);
    return obj;
}

Vector3 RailRoad::GetMaxPos(bool right, bool isShift) {
    BaseFloor* floor = myFloor.get();
    const float length = floor ? floor->RoadLength() : 100.0f;
    const float width = floor ? floor->RoadWidth() : 4.0f;
    const float slope = floor ? static_cast<float>(floor->SlopeAngle()) : 0.0f;
    Vector3 pos = transform()->position() + Vector3(0, 0.02f, 0) +
                  (right ? Vector3::right() : Vector3::left()) * length * 0.5f;
    // The shift is a quarter of the width, tilted with the slope and opposite for the two ends, so
    // each direction has its own lane. Width 4 moves the point by 1.
    if (isShift)
        pos +=
            Quaternion::Euler(slope, 0, 0) * (right ? Vector3::back() : Vector3::forward()) * width * 0.25f;
    return pos;
}

void RailRoad::OnCrash() {
    // Further crash reports do nothing until the next Activate clears the flag.
    if (isCrash) return;
    isCrash = true;
    if (alarm) alarm->StopAlart();
}

void RailRoad::OnDeactivate() {
    if (alarm) alarm->Deactivate();
    BaseSide::OnDeactivate();
}

}  // namespace Orvik
