#pragma once
// One page of the garage list: a cell per skin of one catalogue table, laid out in rows, and the
// roulette that wins one of the page's locked skins.

#include <functional>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "skins/SkinTable.h"
#include "ui/parts/UiParts.h"

namespace engine {
class AudioClip;
}

namespace Orvik {

class CarItem;
class Spawner;

class SkinGroup : public UiParts {
  public:
    SkinGroup() = default;
    SkinGroup(const SkinGroup& other)
        : UiParts(other),
          spawner(other.spawner),
          columns(other.columns),
          cellStep(other.cellStep),
          tickSound(other.tickSound) {}

    void Prepare(const SkinTable& table, std::function<void(CarItem*)> onSelect);
    // Flashes through the locked cells 18 to 20 times, slowing down, and owns the one it stops on.
    engine::Routine RandomUnlock(std::function<void(CarItem*)> onSuccess);
    bool CanRandomUnlock() const;
    int GetTotalUnlockedAmount() const;
    int GetTotalItemAmount() const;
    CarItem* GetCarItem(int skinId) const;
    GroupType MyGroupType() const { return groupType; }
    const std::vector<engine::Ref<CarItem>>& CarItems() const { return carItemList; }

    // The frames a flash is held: longer toward the end of the roulette.
    static int HoldFrames(int i, int flashes);

    engine::Ref<Spawner> spawner;
    int columns = 3;
    Vector2 cellStep{320, 250};
    engine::AudioClip* tickSound = nullptr;

    void OnCloned(const engine::CloneMap& map) override;

  private:
    void Tick(int i);

    GroupType groupType = GroupType::Skin;
    std::vector<engine::Ref<CarItem>> carItemList;
};

}  // namespace Orvik
