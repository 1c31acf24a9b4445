#pragma once
// Colour variations of the traffic kinds: a car of a kind listed here wears one of its textures.

#include <memory>
#include <vector>

#include "framework/core/SpawnerType.h"

namespace engine {
class Texture2D;
}

namespace Orvik {

class EnemyTable {
  public:
    struct EnemyInfo {
        SpawnerType type = SpawnerType::Null;
        std::vector<std::shared_ptr<engine::Texture2D>> colorVariationList;

        int MaxColorVariationCount() const { return static_cast<int>(colorVariationList.size()); }
        bool HasColorVariation() const { return !colorVariationList.empty(); }
        // A uniform pick; none when the list is empty.
        std::shared_ptr<engine::Texture2D> GetRandomTexture() const;
    };

    std::vector<EnemyInfo> infoList;

    bool HasEnemyInfo(SpawnerType type) const { return GetEnemyInfo(type) != nullptr; }
    // The first entry of the kind; none when absent.
    const EnemyInfo* GetEnemyInfo(SpawnerType type) const;
};

}  // namespace Orvik
