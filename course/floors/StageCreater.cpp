/*
 * Builds the course as a chain of pooled floors, extended at the front and trimmed at the back.
 * CreateStage lays the opening stretch and CreateNextFloor continues from currentIndex; both use
 * CreateFloor, which places a floor against prevSpawnFloor and links it forward. The retiring
 * routine follows those links from currentEndFloor, comparing running floor numbers with that of
 * the rider's floor. The rider's callbacks start and stop the routine, and the goal event stops it
 * too.
 */
#include "course/floors/StageCreater.h"

#include "course/floors/AirSpace.h"
#include "course/pool/ObjectPutter.h"
#include "engine/core/Debug.h"
#include "framework/game/GameManager.h"

namespace Orvik {

using engine::Transform;

// Only the designer values and the rider are carried over; the table, the floor chain and the
// counters start empty. The cleared connection flag lets the copy subscribe for itself in Awake.
StageCreater::StageCreater(const StageCreater& other)
    : engine::MonoBehaviour(other),
      roadWidth(other.roadWidth),
      roadLegnth(other.roadLegnth),
      firstCreateFloorCount(other.firstCreateFloorCount),
      afterRemoveFloorCount(other.afterRemoveFloorCount),
      afterGoalFloorCount(other.afterGoalFloorCount) {
    SetPlayerProvider(other.playerProvider);
    riderConnected = false;
}

void StageCreater::Awake() {
    ConnectRider();
}

void StageCreater::Start() {
    // The game manager may be made after the course builder; by the first frame every object exists.
    if (auto* gm = engine::GameObject::FindObjectOfType<GameManager>()) {
        // The handler may outlive this builder, so it captures a Ref and tests it instead of using
        // `this`.
        engine::Ref<StageCreater> self(this);
        gm->OnGoal += [self] {
            if (self) self->DeactivateRemoveFloor();
        };
    }
}

void StageCreater::SetPlayerProvider(ICourseRider* rider) {
    if (rider == playerProvider) return;
    playerProvider = rider;
    // The rider interface has no lifetime of its own. If the rider is also an engine object, its
    // life token shows when the pointer has gone stale; for other riders the pointer is returned
    // as it is.
    auto* obj = dynamic_cast<engine::Object*>(rider);
    riderIsObject = obj != nullptr;
    riderLife = obj ? obj->lifeToken() : std::weak_ptr<const void>();
    riderConnected = false;
    // Before the builder has a game object the subscription is left to Awake.
    if (gameObject()) ConnectRider();
}

ICourseRider* StageCreater::PlayerProvider() const {
    if (riderIsObject && riderLife.expired()) return nullptr;
    return playerProvider;
}

void StageCreater::ConnectRider() {
    ICourseRider* rider = PlayerProvider();
    if (!rider || riderConnected) return;
    // Set before subscribing, so that later calls for the same rider return early and do not add
    // the callbacks twice.
    riderConnected = true;
    engine::Ref<StageCreater> self(this);
    rider->SubscribeRide(
        [self] {
            if (self) self->ActivateRemoveFloor();
        },
        [self] {
            if (self) self->DeactivateRemoveFloor();
        });
}

SpawnerType StageCreater::FloorKindOf(LineType type) {
    switch (type) {
        case LineType::Building:
        case LineType::Signal:
            return SpawnerType::BuildingSpace;
        case LineType::Road:
            return SpawnerType::Road;
        case LineType::Train:
            return SpawnerType::TrainRoad;
        case LineType::None:
            return SpawnerType::AirSpace;
        case LineType::Cliff:
            return SpawnerType::Cliff;
        case LineType::River:
            return SpawnerType::River;
        case LineType::Billiards:
            return SpawnerType::BilliardsRoad;
        case LineType::TrainBilliards:
            return SpawnerType::BilliardsTrainRoad;
        case LineType::ThreeLine:
            return SpawnerType::ThreeLineRoad;
        case LineType::Horizontal:
            return SpawnerType::HorizontalRoad;
        case LineType::Tutorial_start:
            return SpawnerType::Tutorial_start;
        case LineType::Tutorial_end:
            return SpawnerType::Tutorial_end;
        case LineType::Bridge:
            return SpawnerType::Bridge;
        case LineType::RoundAbout:
            return SpawnerType::Roundabout;
        case LineType::Highway:
            return SpawnerType::Highway;
    }
    // Reached only by a value outside the listed line types.
    return SpawnerType::Null;
}

void StageCreater::CreateStage(std::shared_ptr<LevelTable> targetTable) {
    if (!targetTable) {
        // Nothing to lay but the lead-in, the goal and the run-out: the run can still finish.
        engine::Debug::LogError("error. the course builder got no level table; laying an empty course");
        targetTable = std::make_shared<LevelTable>();
    }
    currentIndex = 0;
    currentTable = std::move(targetTable);
    const int count = currentTable->MaxFloorCount();
    // With 30 entries and a first count of 10, entries 0 to 9 are laid and currentIndex ends at
    // 10. With 8 entries all are laid and the goal follows at once.
    const int m = count < firstCreateFloorCount ? count : firstCreateFloorCount;
    for (int i = 0; i < 6; ++i) CreateFloor(LevelTable::Floor(LineType::None, 0), i - 6);
    for (int index = 0; index < m; ++index) {
        // CreateFloor looks at the entry after currentIndex, so the index has to match the floor
        // being laid.
        currentIndex = index;
        CreateFloor(currentTable->floorList[static_cast<size_t>(index)], index);
    }
    currentIndex = m;
    if (firstCreateFloorCount >= count) {
        CreateGoal();
        CreateFloorAfterGoal();
    }
}

bool StageCreater::IsCreatedAllFloor() const {
    return !currentTable || currentIndex >= currentTable->MaxFloorCount();
}

void StageCreater::CreateNextFloor() {
    if (IsCreatedAllFloor()) return;
    CreateFloor(currentTable->floorList[static_cast<size_t>(currentIndex)], currentIndex);
    // Advanced only after the floor is laid, for the same look-ahead. The step that reaches the
    // table's end lays the goal, and later calls return at the top, so it is laid once.
    currentIndex += 1;
    if (IsCreatedAllFloor()) {
        CreateGoal();
        CreateFloorAfterGoal();
    }
}

void StageCreater::CreateFloor(const LevelTable::Floor& floorInfo, int floorNum) {
    ObjectPutter* putter = ObjectPutter::Instance();
    Transform* node = putter ? putter->PutObject(FloorKindOf(floorInfo.lineType)) : nullptr;
    // Leaving here keeps the chain and the running count unchanged, so the next floor attaches to
    // the same predecessor.
    if (!node) return;
    auto* floor = node->gameObject()->GetComponent<BaseFloor>();
    if (!floor) {
        engine::Debug::LogError("error. " + node->gameObject()->name() + " is not a floor");
        node->gameObject()->SetActive(false);
        return;
    }
    // A signal entry gets its traffic signal only when a road entry comes directly after it. The
    // request is made before Init so that it is in place when the floor is laid.
    if (floorInfo.lineType == LineType::Signal && currentTable) {
        const size_t next = static_cast<size_t>(currentIndex) + 1;
        if (next < currentTable->floorList.size() && currentTable->floorList[next].lineType == LineType::Road)
            if (auto* air = dynamic_cast<AirSpace*>(floor)) air->PutTrafficSignal();
    }
    floor->Init(prevSpawnFloor.get(), floorInfo, roadLegnth, roadWidth, floorNum, totalSpawnFloorCount);
    if (BaseFloor* prev = prevSpawnFloor.get()) prev->SetNextFloor(floor);
    prevSpawnFloor = floor;
    // The first floor laid becomes the oldest live one, where retiring begins.
    if (!currentEndFloor) currentEndFloor = floor;
    totalSpawnFloorCount += 1;
}

void StageCreater::CreateGoal() {
    ObjectPutter* putter = ObjectPutter::Instance();
    Transform* node = putter ? putter->PutObject(SpawnerType::Goal) : nullptr;
    auto* goal = node ? node->gameObject()->GetComponent<BaseFloor>() : nullptr;
    // Has to run before the run-out is laid: it takes the same predecessor and running number as
    // the first run-out floor.
    if (!goal) return;
    // An overlay on the first run-out floor: not linked into the chain and not counted.
    goal->Init(prevSpawnFloor.get(), LevelTable::Floor(LineType::None, 0), roadLegnth, roadWidth,
               currentTable ? currentTable->MaxFloorCount() : 0, totalSpawnFloorCount);
}

void StageCreater::CreateFloorAfterGoal() {
    // All run-out floors share the number -10, while the running count keeps growing.
    for (int i = 0; i < afterGoalFloorCount; ++i) CreateFloor(LevelTable::Floor(LineType::None, 0), -10);
}

void StageCreater::ActivateRemoveFloor() {
    // Stopping the old routine first keeps two of them from retiring floors side by side.
    DeactivateRemoveFloor();
    removeCor = StartCoroutine(RemoveNeedlessFloor());
}

void StageCreater::DeactivateRemoveFloor() {
    if (removeCor.IsRunning()) StopCoroutine(removeCor);
}

engine::Routine StageCreater::RemoveNeedlessFloor() {
    while (PlayerProvider() && PlayerProvider()->RiderState() != ICourseRider::State::Goal) {
        co_await engine::Wait(0.5f);
        // The rider may have been destroyed during the half-second wait, so it is fetched again.
        ICourseRider* rider = PlayerProvider();
        if (!rider) co_return;
        if (BaseFloor* now = rider->CurrentFloor()) ThroughFloor(now->TotalFloorId());
    }
}

void StageCreater::RetireOldest() {
    BaseFloor* oldest = currentEndFloor.get();
    // The successor is read before Deactivate, so the handover does not depend on the link
    // surviving it. Callers must make sure that currentEndFloor is set.
    BaseFloor* next = oldest->NextFloor();
    oldest->Deactivate();
    currentEndFloor = next;
}

void StageCreater::ThroughFloor(int now) {
    const int n = afterRemoveFloorCount;
    if (!currentEndFloor || n <= 0) return;
    int g = now - currentEndFloor->TotalFloorId();
    if (g < n) return;
    // With n = 5, a lag of 5 to 9 floors retires one floor per call, which spreads the work over
    // the routine's ticks. From 10 on, the loop below retires until the lag is under 5 or only the
    // last floor is left.
    if (g < 2 * n) {
        // Never retire the last floor of the chain: the course would lose its end.
        if (currentEndFloor->NextFloor()) RetireOldest();
        return;
    }
    while (g >= n && currentEndFloor && currentEndFloor->NextFloor()) {
        RetireOldest();
        g = now - currentEndFloor->TotalFloorId();
    }
}

}  // namespace Orvik
