/*
 * Ties each pool kind to its text name and to its table entry. The names sit in one array indexed
 * by the enum value, which serves both directions of the conversion, so its order must follow the
 * enum.
 */
#include "course/pool/SpawnerTable.h"

#include <iterator>

namespace Orvik {

namespace {
// Indexed by the kind's value.
constexpr const char* kNames[] = {
    "Null",
    "Road",
    "Bus",
    "Car",
    "AirSpace",
    "Tree",
    "Goal",
    "TrafficSignal",
    "Truck",
    "TrainRoad",
    "Train",
    "House",
    "Taxi",
    "BuildingSpace",
    "Cliff",
    "River",
    "BilliardsRoad",
    "BilliardsTrainRoad",
    "ThreeLineRoad",
    "MeshMaker",
    "FanMaker",
    "HorizontalRoad",
    "Coin",
    "CoinEffect",
    "Roundabout",
    "ObstacleSpawner",
    "PraiseEffect",
    "BigCoinEffect",
    "Tutorial_start",
    "Tutorial_end",
    "Bridge",
    "Ground",
    "Waterway",
    "SideRoad",
    "RailRoad",
    "Highway",
    "HighwayRoad",
};
constexpr int kCount = static_cast<int>(std::size(kNames));
// Stops the build when a kind is added at the end of the enum without a name. It checks the length
// only: two swapped names would pass.
static_assert(kCount == static_cast<int>(SpawnerType::HighwayRoad) + 1);
}  // namespace

const char* SpawnerTypeName(SpawnerType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kCount ? kNames[i] : "Unknown";
}

// Needs an exact match, case included, and leaves `out` untouched on failure. "Null" is a valid
// name and succeeds.
bool TryParseSpawnerType(const std::string& name, SpawnerType& out) {
    for (int i = 0; i < kCount; ++i)
        if (name == kNames[i]) {
            out = static_cast<SpawnerType>(i);
            return true;
        }
    return false;
}

// The result points into infoList, so it holds only until that list changes.
const SpawnerTable::SpawnerInfo* SpawnerTable::GetSpawnerInfo(SpawnerType type) const {
    for (const SpawnerInfo& info : infoList)
        if (info.type == type) return &info;
    return nullptr;
}

}  // namespace Orvik
