/*
 * Keeps one spawner per kind and takes objects from it on request. Awake registers the spawners
 * found in the scene, then loads the table, then prewarms; prewarming needs both, since GetSpawner
 * makes a spawner from the table for a kind that has none. Spawn uses the same lookup and records
 * how many objects each kind has needed, which Prewarm reads as its starting sizes.
 */
#include "course/pool/ObjectPutter.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "framework/core/GameStructure.h"
#include "framework/core/MapObject.h"

namespace Orvik {

using engine::GameObject;
using engine::Transform;

void ObjectPutter::Awake() {
    if (!CheckInstance()) return;
    SetParent(GameStructure::Type::LevelDesign);
    // Spawners laid out under the pool in the scene serve their kinds before any made on demand.
    // Active ones only; their hierarchy may not be marked active yet while this wakes up, so ask each
    // node on the way up.
    std::vector<Spawner*> placed = GetComponentsInChildren<Spawner>(true);
    std::erase_if(placed, [this](const Spawner* s) {
        for (const Transform* t = s->transform(); t && t != transform(); t = t->parent())
            if (!t->gameObject()->activeSelf()) return true;
        return false;
    });
    // The stable sort keeps spawners of one kind in the order they were found, so the last of them
    // wins the dictionary entry below.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Spawner* a, const Spawner* b) { return a->spawnerType < b->spawnerType; });
    for (Spawner* s : placed) spawnerDict[s->spawnerType] = s;
    if (!table) table = engine::Resources::Load<SpawnerTable>(SpawnerTable::ResourcePath);
    if (!table)
        engine::Debug::LogError("error. no spawner table at " + std::string(SpawnerTable::ResourcePath));
    Prewarm();
}

void ObjectPutter::Prewarm() {
    sizes = PoolSizes::Get();
    // Without a size record even the table's `ready` counts are skipped, and pools fill on demand.
    if (!table || !sizes) return;
    std::map<SpawnerType, int> wanted = sizes->sizesByKind();
    // The larger number wins: 8 recorded and 12 ready gives 12, 20 recorded stays 20. A kind
    // without a record counts as 0.
    for (const SpawnerTable::SpawnerInfo& info : table->infoList)
        if (info.ready > 0) wanted[info.type] = std::max(wanted[info.type], info.ready);
    for (const auto& [type, count] : wanted)
        if (Spawner* spawner = GetSpawner(type)) spawner->Prewarm(count);
}

bool ObjectPutter::HasSpawner(SpawnerType type) const {
    auto it = spawnerDict.find(type);
    // An entry whose reference is empty counts as missing, so GetSpawner replaces it.
    return it != spawnerDict.end() && it->second;
}

Spawner* ObjectPutter::GetSpawner(SpawnerType type) {
    if (!HasSpawner(type) && !CreateSpawner(type)) return nullptr;
    return spawnerDict[type].get();
}

Transform* ObjectPutter::Spawn(SpawnerType type) {
    Spawner* spawner = GetSpawner(type);
    if (!spawner) return nullptr;
    Transform* node = spawner->Spawn();
    if (!node) return nullptr;
    // Noted after the spawn, so that an object made for this very request is counted.
    if (PoolSizes* record = sizes.get()) record->Note(type, spawner->MadeCount());
    if (auto* obj = node->gameObject()->GetComponent<MapObject>()) obj->Activate(type);
    return node;
}

bool ObjectPutter::CreateSpawner(SpawnerType type) {
    const SpawnerTable::SpawnerInfo* info = table ? table->GetSpawnerInfo(type) : nullptr;
    // A failure is not remembered, so each further request for the kind logs again.
    if (!info) {
        engine::Debug::LogError(std::string("error. has't ") + SpawnerTypeName(type) + " in spawner table");
        return false;
    }
    GameObject* templ = info->templateObject.get();
    const std::string name = templ ? templ->name() : std::string(SpawnerTypeName(type));
    GameObject* go = GameObject::Create(name + "Spawner");
    go->transform()->SetParent(transform(), false);
    go->transform()->SetLocalPosition(engine::Vector3::zero());
    auto* spawner = go->AddComponent<Spawner>();
    spawner->Init(type, templ);
    spawnerDict[type] = spawner;
    return true;
}

}  // namespace Orvik
