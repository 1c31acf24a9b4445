#pragma once
// The pool of one kind: hands out the first inactive object it made, or a new copy of the template.
// Objects go back by being deactivated; they are never destroyed during a run.

#include <vector>

#include "engine/core/GameObject.h"
#include "framework/core/SpawnerType.h"

namespace Orvik {

class Spawner : public engine::MonoBehaviour {
  public:
    Spawner() = default;
    Spawner(const Spawner& other);

    void Init(SpawnerType type, engine::GameObject* templateObject);
    void UpdateTemplate(engine::GameObject* templateObject);

    // An object of this pool, active; none only when the template is missing.
    virtual engine::Transform* Pop();
    // Makes copies until the pool holds `count`. None of them wakes before it is handed out: one handed out
    // later starts exactly as a new copy would.
    void Prewarm(int count);
    engine::Transform* Spawn() { return Pop(); }
    engine::Transform* Spawn(engine::Vector3 localPos);
    engine::Transform* Spawn(engine::Vector3 localPos, engine::Vector3 localEuler);

    // The made objects that are themselves active, in the order they were made.
    std::vector<engine::Transform*> GetCurrentActiveObjList() const;
    void Remove(engine::Transform* obj);
    void RemoveAll();
    // Destroys every child object and forgets them.
    void DeleteAll();

    SpawnerType MySpawnerType() const { return spawnerType; }
    engine::GameObject* Template() const { return templateObject.get(); }
    // Every object made so far, active or not.
    int MadeCount() const { return static_cast<int>(spawnList.size()); }

    SpawnerType spawnerType = SpawnerType::Null;

  private:
    engine::Ref<engine::GameObject> templateObject;
    std::vector<engine::Ref<engine::Transform>> spawnList;
};

}  // namespace Orvik
