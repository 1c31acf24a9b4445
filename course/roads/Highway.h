#pragma once
// The highway that crosses a floor: a side road whose traffic comes more often and twice as fast, on
// pillars, with scenery laid beside it.

#include "course/roads/SideRoad.h"

namespace Orvik {

class Highway : public SideRoad {
  public:
    Highway() = default;
    Highway(const Highway& other) : SideRoad(other), pillerParent(other.pillerParent) {}

    void Activate(BaseFloor* floor, std::function<float()> spawnInterval) override;

    // Designer value: the node whose children are the pillars.
    engine::Ref<engine::Transform> pillerParent;

  protected:
    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Orvik
