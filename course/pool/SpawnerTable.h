#pragma once
// Which object template each pool kind is made from: the data asset at "Spawner/SpawnerTable".

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/core/SpawnerType.h"

namespace Orvik {

// The kind's name as written in tables and log lines ("Road"); "Unknown" for a value outside the enum.
const char* SpawnerTypeName(SpawnerType type);
// The kind of a name as written in tables; false for a name no kind has.
bool TryParseSpawnerType(const std::string& name, SpawnerType& out);

class SpawnerTable {
  public:
    struct SpawnerInfo {
        SpawnerType type = SpawnerType::Null;
        std::string spawerScript;  // the name of the object's script; carried for designers, not read
        engine::Ref<engine::GameObject> templateObject;
        int ready = 0;  // how many the pool makes while a course loads, before any is asked for
    };

    static constexpr const char* ResourcePath = "Spawner/SpawnerTable";

    std::vector<SpawnerInfo> infoList;

    // The first entry of the kind; none when absent.
    const SpawnerInfo* GetSpawnerInfo(SpawnerType type) const;
};

}  // namespace Orvik
