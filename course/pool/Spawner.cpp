#include "course/pool/Spawner.h"

#include "engine/core/Debug.h"

namespace Orvik {

using engine::GameObject;
using engine::Transform;

// A copy is a new, empty pool of the same kind and template (pre-placed spawners inside templates).
Spawner::Spawner(const Spawner& other)
    : engine::MonoBehaviour(other), spawnerType(other.spawnerType), templateObject(other.templateObject) {}

void Spawner::Init(SpawnerType type, GameObject* templ) {
    spawnerType = type;
    templateObject = templ;
}

// Affects future copies only; objects already made from the earlier template stay in the list and
// are still handed out.
void Spawner::UpdateTemplate(GameObject* templ) {
    templateObject = templ;
}

Transform* Spawner::Pop() {
    for (const auto& node : spawnList) {
        Transform* t = node.get();
        // Asks the object's own flag, so hiding the whole pool does not make objects in use look
        // free.
        if (t && !t->gameObject()->activeSelf()) {
            t->gameObject()->SetActive(true);
            return t;
        }
    }
    GameObject* templ = templateObject.get();
    if (!templ) {
        engine::Debug::LogError("error. spawner " + gameObject()->name() + " has no template");
        return nullptr;
    }
    GameObject* copy = engine::Instantiate(templ, transform());
    // A copy left inactive, as from an inactive template, would count as free and be handed out
    // twice.
    copy->SetActive(true);
    // Objects destroyed from outside leave empty slots; reuse one rather than grow.
    for (auto& node : spawnList)
        if (!node) {
            node = copy->transform();
            return copy->transform();
        }
    spawnList.emplace_back(copy->transform());
    return copy->transform();
}

void Spawner::Prewarm(int count) {
    GameObject* templ = templateObject.get();
    if (!templ || static_cast<int>(spawnList.size()) >= count) return;
    // Copies are made under an inactive node, so that none wakes, and switched off before they join the
    // pool; the node goes once they have left it.
    GameObject* asleep = GameObject::Create("Asleep");
    asleep->SetActive(false);
    asleep->transform()->SetParent(transform(), false);
    while (static_cast<int>(spawnList.size()) < count) {
        GameObject* copy = engine::Instantiate(templ, asleep->transform());
        copy->SetActive(false);
        copy->transform()->SetParent(transform(), false);
        spawnList.emplace_back(copy->transform());
    }
    engine::Destroy(asleep);
}

// A reused object keeps the rotation of its last use; call the overload with angles when that
// matters.
Transform* Spawner::Spawn(engine::Vector3 localPos) {
    Transform* t = Pop();
    if (t) t->SetLocalPosition(localPos);
    return t;
}

Transform* Spawner::Spawn(engine::Vector3 localPos, engine::Vector3 localEuler) {
    Transform* t = Spawn(localPos);
    if (t) t->SetLocalRotation(engine::Quaternion::Euler(localEuler));
    return t;
}

std::vector<Transform*> Spawner::GetCurrentActiveObjList() const {
    std::vector<Transform*> out;
    for (const auto& node : spawnList)
        if (Transform* t = node.get(); t && t->gameObject()->activeSelf()) out.push_back(t);
    return out;
}

void Spawner::Remove(Transform* obj) {
    if (obj) obj->gameObject()->SetActive(false);
}

void Spawner::RemoveAll() {
    for (const auto& node : spawnList)
        if (Transform* t = node.get(); t && t->gameObject()->activeSelf()) t->gameObject()->SetActive(false);
}

// Works on the children of this node, so an object moved under another parent is forgotten but not
// destroyed.
void Spawner::DeleteAll() {
    for (Transform* child : transform()->children()) engine::Destroy(child->gameObject());
    spawnList.clear();
}

}  // namespace Orvik
