/*
 * Switches this node's own renderer off after the base Show has enabled it.
 */
#include "course/environment/TreeStoneModel.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace Orvik {

void TreeStoneModel::Show() {
    MapModel::Show();
    if (auto* own = GetComponent<engine::MeshRenderer>()) own->SetEnabled(false);
}

}  // namespace Orvik
