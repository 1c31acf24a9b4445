/*
 * Files the surviving instance under the common group when it wakes.
 */
#include "framework/core/Config.h"

#include "framework/core/GameStructure.h"

namespace Orvik {

void Config::Awake() {
    if (!CheckInstance()) return;
    SetParent(GameStructure::Type::Common);
}

}  // namespace Orvik
