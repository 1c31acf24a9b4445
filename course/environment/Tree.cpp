/*
 * Holds several variant models and shows one at a time. OnCloned must rebind the list before
 * ShowTree picks and colours a variant; CurrentSize then answers for that pick.
 */
#include "course/environment/Tree.h"

#include "course/environment/EnvironmentManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

namespace Orvik {

Tree::Tree(const Tree& other) : MapObject(other), treeList(other.treeList), initScale(other.initScale) {}

void Tree::OnCloned(const engine::CloneMap& map) {
    MapObject::OnCloned(map);
    // The copy constructor took the template's references; without this a copy would show and hide
    // the template's variants.
    for (auto& variant : treeList) variant = map.Map(variant);
}

void Tree::OnActivate() {
    static constexpr float kTurns[] = {0, 25, 50, 75, 100};
    Rotate({0, kTurns[engine::Random::Range(0, 5)], 0}, engine::Space::World);
}

void Tree::ShowTree(int num) {
    if (treeList.empty()) return;
    const int last = VariantCount() - 1;
    // With four variants, 7 becomes 3 and -1 becomes 0.
    currentNum = num < 0 ? 0 : (num > last ? last : num);
    for (int i = 0; i <= last; ++i) {
        MapModel* variant = treeList[static_cast<size_t>(i)].get();
        if (!variant) continue;
        if (i != currentNum) {
            variant->Hide();
            continue;
        }
        // Foliage is the second part of a variant's mesh; it wears the level's tree colour.
        if (EnvironmentManager* env = EnvironmentManager::Instance())
            for (engine::Renderer* r : variant->MyRendererList())
                if (r->sharedMaterials().size() >= 2 && r->sharedMaterials()[1] != env->TreeMat())
                    r->SetSharedMaterialAt(1, env->TreeMat());
        variant->Show();
    }
}

engine::Vector3 Tree::CurrentSize() const {
    // An empty slot can be picked; then no variant shows and the size is zero.
    if (treeList.empty() || !treeList[static_cast<size_t>(currentNum)]) return engine::Vector3::zero();
    return treeList[static_cast<size_t>(currentNum)]->ModelSize();
}

void Tree::OnTriggerEnter(engine::Collider* other) {
    // Leaving clears plantedBy, so the floor that kept this tree won't reclaim it once it stands
    // beside another.
    if (other && (other->CompareTag("Floor") || other->CompareTag("PlayerRoad"))) Deactivate();
}

}  // namespace Orvik
