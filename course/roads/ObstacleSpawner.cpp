#include "course/roads/ObstacleSpawner.h"

#include "course/floors/BaseGimmick.h"
#include "course/floors/ISpawnedObstacle.h"
#include "course/pool/ObjectPutter.h"
#include "course/roads/SideRoad.h"
#include "engine/core/Random.h"
#include "progress/LevelManager.h"

namespace Orvik {

using engine::Vector3;

void ObstacleSpawner::Awake() {
    MapObject::Awake();
    LevelManager* levels = LevelManager::Instance();
    currentLevel = levels ? levels->CurrentLevel() + 1 : 1;
}

void ObstacleSpawner::Activate(BaseFloor* floor, float rate, bool putFirstObstacle) {
    Activate(
        floor, rate, [] { return engine::Random::Range(1.1f, 2.2f); }, putFirstObstacle);
}

void ObstacleSpawner::Activate(BaseFloor* floor, float rate, std::function<float()> interval,
                               bool putFirstObstacle) {
    owner = floor;
    speedRate = rate;
    isCrash = false;
    StopSpawning();
    obstacleCor = StartCoroutine(SpawnRoutine(std::move(interval)));
    if (putFirstObstacle) firstCor = StartCoroutine(FirstTraffic());
}

void ObstacleSpawner::StopSpawning() {
    if (obstacleCor.IsRunning()) StopCoroutine(obstacleCor);
    if (firstCor.IsRunning()) StopCoroutine(firstCor);
}

void ObstacleSpawner::Deactivate() {
    StopSpawning();
    // Back to the pool, so that a long run does not keep a spawner for every roundabout it laid.
    if (gameObject()->activeSelf()) MapObject::Deactivate();
}

void ObstacleSpawner::OnDeactivate() {
    StopSpawning();
    owner.reset();
}

void ObstacleSpawner::OnCrash() {
    if (isCrash) return;
    isCrash = true;
    if (obstacleCor.IsRunning()) StopCoroutine(obstacleCor);
}

MapObject* ObstacleSpawner::Spawn(Vector3 pos) {
    ObjectPutter* putter = ObjectPutter::Instance();
    const SpawnerType type = SideRoad::VehicleFor(currentLevel, engine::Random::value());
    engine::Transform* node = putter ? putter->PutObject(type) : nullptr;
    if (!node) return nullptr;
    node->SetPosition(pos);
    node->SetRotation(engine::Quaternion::LookRotation(Forward()));
    auto* obj = node->gameObject()->GetComponent<MapObject>();
    if (auto* obstacle = node->gameObject()->GetComponent<ISpawnedObstacle>())
        obstacle->Init(owner.get(), laneLength * 3.3f, speedRate);
    if (BaseFloor* floor = owner.get(); floor && floor->MyFloorInfo().myGimmick && obj)
        floor->MyFloorInfo().myGimmick->OnSpawnObstacle(obj);
    return obj;
}

engine::Routine ObstacleSpawner::SpawnRoutine(std::function<float()> interval) {
    co_await engine::Wait(engine::Random::Range(0.3f, 2.0f));
    while (true) {
        // A factor of 0 or less would park a vehicle at the spawn point every few seconds, never to retire.
        if (isCrash || speedRate <= 0) co_return;
        Spawn(transform()->position());
        co_await engine::Wait(interval ? interval() : 2.0f);
    }
}

engine::Routine ObstacleSpawner::FirstTraffic() {
    co_await engine::Frames(3);
    const int n = engine::Random::Range(1, 4);
    Vector3 p = transform()->position();
    for (int i = 0; i < n; ++i) {
        p += Forward() * engine::Random::Range(8.0f, 20.0f);
        Spawn(p);
        co_await engine::NextFrame();
    }
}

}  // namespace Orvik
