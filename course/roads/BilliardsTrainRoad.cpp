#include "course/roads/BilliardsTrainRoad.h"

#include "course/floors/ISpawnedObstacle.h"
#include "course/pool/ObjectPutter.h"
#include "course/roads/TurnaroundPoint.h"
#include "course/traffic/CrossingAlarm.h"

namespace Orvik {

using engine::Quaternion;
using engine::Vector3;

void BilliardsTrainRoad::Awake() {
    BilliardsRoad::Awake();
    alarm = GetComponentInChildren<CrossingAlarm>(true);
}

void BilliardsTrainRoad::Place(const LevelTable::Floor& floorInfo) {
    BilliardsRoad::Place(floorInfo);
    isRightStraight = floorInfo.freeParam3 == 0;
    // Beside the lane, just before the car turns onto the tracks, on the side away from the turn.
    if (alarm && startTurnaroundPoint) {
        const Vector3 f = LaneForward();
        const Vector3 side =
            engine::Quaternion::AngleAxis(directAngle >= 0 ? -90.0f : 90.0f, Vector3::up()) * f;
        alarm->transform()->SetPosition(startTurnaroundPoint->transform()->position() - Vector3(0, 0.02f, 0) +
                                        side * (roadWidth * 0.5f + 0.8f) - f * 1.0f);
    }
}

void BilliardsTrainRoad::OnActivate() {
    BilliardsRoad::OnActivate();
    if (alarm) alarm->Activate();
    isCrash = false;
}

void BilliardsTrainRoad::OnDeactivate() {
    if (alarm) alarm->Deactivate();
    BilliardsRoad::OnDeactivate();
}

void BilliardsTrainRoad::OnCrash() {
    if (isCrash) return;
    isCrash = true;
    if (alarm) alarm->StopAlart();
}

void BilliardsTrainRoad::SpawnTrain() {
    SpawnObstacle(SpawnerType::Train, GetMaxPos(isRightStraight, false), isRightStraight,
                  static_cast<float>(laneLength) * 5.0f, 1.0f);
}

Vector3 BilliardsTrainRoad::GetMaxPos(bool isRight, bool /*isShift*/) {
    const Vector3 along = LaneForward() * static_cast<float>(laneLength) * 3.0f;
    return transform()->position() + Vector3(0, 0.02f, 0) + (isRight ? -along : along);
}

MapObject* BilliardsTrainRoad::SpawnObstacle(SpawnerType type, Vector3 spawnPos, bool isRightLane,
                                             float distance, float speedRate) {
    ObjectPutter* putter = ObjectPutter::Instance();
    engine::Transform* node = putter ? putter->PutObject(type) : nullptr;
    if (!node) return nullptr;
    node->SetPosition(spawnPos);
    node->SetRotation(Quaternion::LookRotation(isRightLane ? LaneForward() : -LaneForward()));
    auto* obj = node->gameObject()->GetComponent<MapObject>();
    if (auto* obstacle = node->gameObject()->GetComponent<ISpawnedObstacle>())
        obstacle->Init(this, distance, speedRate);
    return obj;
}

}  // namespace Orvik
