#pragma once
// Lays the side strip of every floor by its side type and plants rows of trees (and a traffic signal) on
// grass sides. Consecutive grass sides alternate colour and height so the stripes read.

#include <functional>

#include "course/floors/AirSpace.h"
#include "course/floors/BaseSide.h"
#include "framework/core/SingletonBehaviour.h"

namespace Orvik {

class GroundManager : public SingletonBehaviour<GroundManager> {
  public:
    GroundManager() = default;
    GroundManager(const GroundManager& other) : SingletonBehaviour<GroundManager>(other) {}

    // The side for the floor, placed at `startPos`; none for an unknown side type or a missing template.
    BaseSide* PutGround(BaseFloor* baseFloor, engine::Vector3 startPos, SideType sideType,
                        bool putTrafficSignal);
    // One frame later (so the floor's colliders are in place), plants the rows beside the floor.
    engine::Routine SpawnMapObj(BaseFloor* targetFloor, engine::Vector3 centerPos, bool putTrafficSignal);
    // Plants `count` spots on each side of the floor; a variant outside 0..5 leaves a gap, a spot above
    // another floor stays empty.
    void Put(BaseFloor* targetFloor, engine::Vector3 centerPos, int count, bool putTrafficSignal,
             const std::function<int()>& randomAct);
    MapObject* PutMapObj(SpawnerType type, engine::Vector3 spawnPos, float halfWidth);
    // Gives a grass side this stripe's colour and height, and turns the stripe over.
    void UpdateColor(engine::Transform* groundTrans);

    bool StripedPattern() const { return stripedPattern; }

  protected:
    void Awake() override;

  private:
    // A floor collider below the spot (within 8 units under a point 2 above it).
    bool HasFloorBelow(engine::Vector3 spot) const;

    bool stripedPattern = false;
};

}  // namespace Orvik
