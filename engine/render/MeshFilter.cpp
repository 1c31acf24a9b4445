/*
 * Gives an object a private mesh on first request, copying a shared one so others stay unchanged.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

Mesh* MeshFilter::mesh() {
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        own_ = true;
    } else if (!own_) {
        mesh_ = std::make_shared<Mesh>(*mesh_);
        mesh_->MarkChanged();
        own_ = true;
    }
    return mesh_.get();
}

}  // namespace engine
