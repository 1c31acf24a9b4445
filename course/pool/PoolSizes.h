#pragma once
// How many objects each of the course's pools has held at most in this program. It is kept across scene
// loads, so that the next course's pools are made up while it loads, and are not grown while it is played
// (a new object costs hundreds of allocations and a frame's worth of time).

#include <map>

#include "engine/core/GameObject.h"
#include "framework/core/SpawnerType.h"

namespace Orvik {

class PoolSizes : public engine::MonoBehaviour {
  public:
    // The program's record, made (and kept across loads) the first time it is asked for.
    static PoolSizes* Get();

    void Note(SpawnerType type, int made) {
        int& most = sizes[type];
        if (made > most) most = made;
    }
    const std::map<SpawnerType, int>& sizesByKind() const { return sizes; }

  private:
    std::map<SpawnerType, int> sizes;
};

}  // namespace Orvik
