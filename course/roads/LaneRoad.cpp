#include "course/roads/LaneRoad.h"

#include "course/floors/ISpawnedObstacle.h"
#include "course/pool/ObjectPutter.h"
#include "course/roads/SideRoad.h"
#include "engine/core/Random.h"
#include "progress/LevelManager.h"

namespace Orvik {

using engine::Quaternion;
using engine::Vector3;

void LaneRoad::OnCloned(const engine::CloneMap& map) {
    BaseFloor::OnCloned(map);
    laneTrans = map.Map(laneTrans);
}

void LaneRoad::SetRoadLength(int length) {
    laneLength = length;
    if (engine::Transform* lane = laneTrans.get()) {
        const Vector3 s = lane->localScale();
        lane->SetLocalScale({s.x, s.y, static_cast<float>(length) * 3.6f});
    }
}

void LaneRoad::RemoveObstacle(float angle) {
    StartCoroutine(ClearObstacle(roadWidth, angle));
}

void LaneRoad::OnActivate() {
    // The vehicle mix follows the level the car is on, as a side road's does.
    LevelManager* levels = LevelManager::Instance();
    currentLevel = levels ? levels->CurrentLevel() : 0;
    isCrash = false;
    StopTraffic();
    obstacleCor = StartCoroutine(SteadyTraffic());
    firstCor = StartCoroutine(FirstTraffic());
}

void LaneRoad::OnDeactivate() {
    StopTraffic();
    BaseFloor::OnDeactivate();
}

void LaneRoad::StopTraffic() {
    if (obstacleCor.IsRunning()) StopCoroutine(obstacleCor);
    if (firstCor.IsRunning()) StopCoroutine(firstCor);
}

Vector3 LaneRoad::GetMaxPos(bool /*isRight*/, bool /*isShift*/) {
    return transform()->position() + Vector3(0, 0.02f, 0) - Forward() * static_cast<float>(laneLength) * 1.5f;
}

MapObject* LaneRoad::SpawnObstacle(SpawnerType type, Vector3 spawnPos, bool /*isRightLane*/, float distance,
                                   float speedRate) {
    ObjectPutter* putter = ObjectPutter::Instance();
    engine::Transform* node = putter ? putter->PutObject(type) : nullptr;
    if (!node) return nullptr;
    node->SetPosition(spawnPos);
    node->SetRotation(Quaternion::LookRotation(Forward()));
    auto* obj = node->gameObject()->GetComponent<MapObject>();
    if (auto* obstacle = node->gameObject()->GetComponent<ISpawnedObstacle>())
        obstacle->Init(this, distance, speedRate);
    return obj;
}

MapObject* LaneRoad::PutObstacle(Vector3 spawnPos, bool isRight) {
    return SpawnObstacle(SideRoad::VehicleFor(currentLevel, engine::Random::value()), spawnPos, isRight,
                         static_cast<float>(laneLength) * 3.3f, 1.0f);
}

engine::Routine LaneRoad::SteadyTraffic() {
    co_await engine::Wait(engine::Random::Range(0.3f, 2.0f));
    while (true) {
        if (isCrash) co_return;
        PutObstacle(GetMaxPos(isRightStraight, false), isRightStraight);
        co_await engine::Wait(engine::Random::Range(1.5f, 4.0f));
    }
}

engine::Routine LaneRoad::FirstTraffic() {
    co_await engine::Frames(3);
    const int n = engine::Random::Range(1, 4);
    Vector3 p = GetMaxPos(isRightStraight, false);
    for (int i = 0; i < n; ++i) {
        p += Forward() * engine::Random::Range(8.0f, 20.0f);
        PutObstacle(p, isRightStraight);
        co_await engine::NextFrame();
    }
}

}  // namespace Orvik
