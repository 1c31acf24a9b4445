#pragma once
// The page dots under the garage list: one per page, the page shown in white, the others grey.

#include <vector>

#include "engine/core/Object.h"
#include "ui/parts/UiParts.h"

namespace Orvik {

class ImageParts;
class Spawner;

class TabDot : public UiParts {
  public:
    TabDot() = default;
    TabDot(const TabDot& other) : UiParts(other), spawner(other.spawner), dotSpacing(other.dotSpacing) {}

    void Prepare(int maxCount);
    void UpdateState(int currentIdx);
    const std::vector<engine::Ref<ImageParts>>& Dots() const { return dotList; }

    engine::Ref<Spawner> spawner;
    float dotSpacing = 44;

    void OnCloned(const engine::CloneMap& map) override;

  private:
    std::vector<engine::Ref<ImageParts>> dotList;
};

}  // namespace Orvik
