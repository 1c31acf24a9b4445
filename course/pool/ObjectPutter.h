#pragma once
// The one pool every placed object of the course is taken from, one spawner per kind, made on demand
// from the spawner table.

#include <map>

#include "course/pool/PoolSizes.h"
#include "course/pool/Spawner.h"
#include "course/pool/SpawnerTable.h"
#include "framework/core/SingletonBehaviour.h"

namespace Orvik {

class ObjectPutter : public SingletonBehaviour<ObjectPutter> {
  public:
    ObjectPutter() = default;
    ObjectPutter(const ObjectPutter& other) : SingletonBehaviour<ObjectPutter>(other), table(other.table) {}

    // An active object of the kind, activated as that kind when it is a placed object; none (with an
    // error line) when the table has no template for the kind.
    engine::Transform* PutObject(SpawnerType type) { return Spawn(type); }
    bool HasSpawner(SpawnerType type) const;
    // The kind's pool, made on demand; none when the table lacks the kind.
    Spawner* GetSpawner(SpawnerType type);

    // Editor value: the table to use instead of the one at "Spawner/SpawnerTable".
    const SpawnerTable* table = nullptr;

  protected:
    void Awake() override;

  private:
    engine::Transform* Spawn(SpawnerType type);
    bool CreateSpawner(SpawnerType type);

    // Makes every pool up to the size the program's earlier courses needed of it, and at least to what
    // the table says a course needs ready.
    void Prewarm();

    std::map<SpawnerType, engine::Ref<Spawner>> spawnerDict;
    engine::Ref<PoolSizes> sizes;
};

}  // namespace Orvik
