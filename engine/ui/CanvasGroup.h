#pragma once
// Group alpha over a subtree: the alpha multiplies down the tree, and a group that is not interactable
// or does not block lets touches pass through everything below it.

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Behaviour {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Start afresh instead of multiplying with the groups above.
    bool ignoreParentGroups = false;
};

}  // namespace engine
