/*
 * Files the manager under its group only after the instance check passes.
 */
#include "course/tables/StageManager.h"

#include "framework/core/GameStructure.h"

namespace Orvik {

void StageManager::Awake() {
    if (!CheckInstance()) return;
    SetParent(GameStructure::Type::Manager);
}

}  // namespace Orvik
