/*
 * Looks up the colour variations of a traffic kind by a linear search and draws one texture at
 * random.
 */
#include "course/tables/EnemyTable.h"

#include "engine/core/Random.h"

namespace Orvik {

std::shared_ptr<engine::Texture2D> EnemyTable::EnemyInfo::GetRandomTexture() const {
    if (colorVariationList.empty()) return nullptr;
    // The upper bound is exclusive: three textures give 0, 1 or 2.
    const int i = engine::Random::Range(0, MaxColorVariationCount());
    return colorVariationList[static_cast<size_t>(i)];
}

// The result points into infoList, so it must not be kept across a change of that list.
const EnemyTable::EnemyInfo* EnemyTable::GetEnemyInfo(SpawnerType type) const {
    for (const EnemyInfo& info : infoList)
        if (info.type == type) return &info;
    return nullptr;
}

}  // namespace Orvik
