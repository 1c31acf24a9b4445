/*
 * Searches the live objects on each call instead of keeping a static pointer that could go stale.
 */
#include "course/pool/PoolSizes.h"

namespace Orvik {

PoolSizes* PoolSizes::Get() {
    if (PoolSizes* found = engine::GameObject::FindObjectOfType<PoolSizes>()) return found;
    engine::GameObject* go = engine::GameObject::Create("PoolSizes");
    engine::DontDestroyOnLoad(go);
    return go->AddComponent<PoolSizes>();
}

}  // namespace Orvik
