/*
 * Keeps the list of live renderers and each renderer's material slots, copying a material only
 * when a caller asks for one of its own. materials_ and ownCopy_ run in parallel: a true flag
 * means that slot was already cloned here, so every setter that replaces a slot also clears its
 * flag. Joining and leaving the list both work through registryIndex_.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/SwapRegistry.h"

namespace engine {
namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> registry = [] {
        std::vector<Renderer*> r;
        r.reserve(4096);
        return r;
    }();
    return registry;
}
}  // namespace

Renderer::Renderer() = default;

// The copy shares the source's materials with all flags false, so its first material() call
// clones. registryIndex_ is not copied and starts at -1, since the source's slot is not this
// object's.
Renderer::Renderer(const Renderer& other)
    : Behaviour(other),
      shadowCastingMode(other.shadowCastingMode),
      sortingOrder(other.sortingOrder),
      materials_(other.materials_),
      ownCopy_(other.materials_.size(), false),
      block_(other.block_) {}

void Renderer::JoinRegistries() {
    JoinSwapRegistry(Registry(), this, registryIndex_);
}

void Renderer::LeaveRegistries() {
    LeaveSwapRegistry(Registry(), this, registryIndex_,
                      [](Renderer* m) -> int& { return m->registryIndex_; });
}

// Leaving must happen here: once the base destructor runs, virtual calls no longer reach this
// class's override.
Renderer::~Renderer() {
    LeaveRegistries();
}

const std::vector<Renderer*>& Renderer::All() {
    return Registry();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownCopy_.assign(materials_.size(), false);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        ownCopy_.push_back(false);
        return;
    }
    materials_[0] = std::move(material);
    ownCopy_[0] = false;
}

void Renderer::SetSharedMaterialAt(size_t index, std::shared_ptr<Material> material) {
    if (index >= materials_.size()) return;
    materials_[index] = std::move(material);
    ownCopy_[index] = false;
}

// If A and B share M, A.material() puts a clone in A's slot 0 and B keeps M; later calls return
// that same clone. The slot owns the result, so replacing the material can leave the pointer
// dangling.
Material* Renderer::material() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    if (!ownCopy_[0]) {
        materials_[0] = std::make_shared<Material>(*materials_[0]);
        ownCopy_[0] = true;
    }
    return materials_[0].get();
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) {
        // Null slots stay null, and a clone already made by material() is kept, along with edits
        // to it.
        if (materials_[i] && !ownCopy_[i]) {
            materials_[i] = std::make_shared<Material>(*materials_[i]);
            ownCopy_[i] = true;
        }
    }
    return materials_;
}

bool Renderer::isVisibleCandidate() const {
    const GameObject* go = gameObject();
    return go && !go->isTemplate() && isActiveAndEnabled();
}

}  // namespace engine
