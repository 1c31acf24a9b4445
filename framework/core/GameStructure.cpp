/*
 * Builds the group nodes of the scene and files other nodes under them. FileUnderGameStructure
 * turns the integer passed on by SingletonBehaviour::SetParent back into a Type, gets the matching
 * node from GetTrans and reparents the caller's node. The getters create their nodes on demand,
 * and Init hangs three of them under the root.
 */
#include "framework/core/GameStructure.h"

namespace Orvik {

using engine::GameObject;
using engine::Transform;

namespace {
// An empty slot is filled on demand, so the getters work even before Init has run.
Transform* Ensure(engine::Ref<Transform>& slot, const char* name) {
    if (!slot) slot = GameObject::Create(name)->transform();
    return slot.get();
}
}  // namespace

void FileUnderGameStructure(Transform* node, int type) {
    GameStructure* gs = GameStructure::Instance();
    if (!gs || !node) return;
    if (Transform* parent = gs->GetTrans(static_cast<GameStructure::Type>(type))) node->SetParent(parent);
}

void GameStructure::Awake() {
    if (!CheckInstance()) return;
    Init();
}

void GameStructure::Init() {
    // A root already in the scene is adopted first; otherwise MyGameStructure would create a
    // second node of the same name.
    if (GameObject* existing = GameObject::Find("GameStructure")) gameStructure = existing->transform();
    Managers()->SetParent(MyGameStructure());
    Observers()->SetParent(MyGameStructure());
    Common()->SetParent(MyGameStructure());
}

Transform* GameStructure::MyGameStructure() {
    if (!gameStructure) gameStructure = GameObject::Create("GameStructure")->transform();
    return gameStructure.get();
}

Transform* GameStructure::LevelDesign() {
    return Ensure(levelDesign, "LevelDesign");
}
Transform* GameStructure::Managers() {
    return Ensure(managers, "Managers");
}
Transform* GameStructure::Observers() {
    return Ensure(observers, "Observers");
}
Transform* GameStructure::Common() {
    return Ensure(common, "Common");
}

Transform* GameStructure::GetTrans(Type type) {
    switch (type) {
        case Type::Manager:
            return Managers();
        case Type::Observer:
            return Observers();
        case Type::LevelDesign:
            return LevelDesign();
        case Type::Common:
            return Common();
    }
    return nullptr;
}

}  // namespace Orvik
