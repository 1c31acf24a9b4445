/*
 * The base Show enables every renderer found, markers included, so the markers on this node and
 * its first child are switched off after it.
 */
#include "course/environment/TreeModel.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace Orvik {

void TreeModel::Show() {
    MapModel::Show();
    if (auto* own = GetComponent<engine::MeshRenderer>()) own->SetEnabled(false);
    if (transform()->childCount() > 0)
        if (auto* first = transform()->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>())
            first->SetEnabled(false);
}

}  // namespace Orvik
