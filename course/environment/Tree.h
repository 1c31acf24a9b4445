#pragma once
// A spot of scenery beside the course: one of several variants (trees, a tree by a stone, grass, grass
// and stone), turned a little at random, and gone when a road turns out to lie on it.

#include <vector>

#include "course/environment/MapModel.h"
#include "framework/core/MapObject.h"

namespace Orvik {

class Tree : public MapObject {
  public:
    Tree() = default;
    Tree(const Tree& other);

    // Shows variant `num` (clamped to the variants there are) and hides the others.
    void ShowTree(int num);
    int CurrentNum() const { return currentNum; }
    int VariantCount() const { return static_cast<int>(treeList.size()); }
    // The footprint of the shown variant.
    engine::Vector3 CurrentSize() const;

    // Designer values: the variants, children of this object.
    std::vector<engine::Ref<MapModel>> treeList;
    engine::Vector3 initScale{1, 1, 1};
    // The floor this tree was planted for; cleared when the tree goes back to its pool.
    const void* plantedBy = nullptr;

  protected:
    void OnCloned(const engine::CloneMap& map) override;
    void OnActivate() override;
    void OnDeactivate() override { plantedBy = nullptr; }
    void OnTriggerEnter(engine::Collider* other) override;

  private:
    int currentNum = 0;
};

}  // namespace Orvik
