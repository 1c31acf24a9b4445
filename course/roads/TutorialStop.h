#pragma once
// The first course's lesson floor: a road whose side road is too busy to cross until the player lets go
// of the screen. Then it is released: traffic off the screen is cleared and the side road calms down.

#include <vector>

#include "course/roads/Road.h"

namespace engine {
class Collider;
}

namespace Orvik {

class TutorialStop : public Road {
  public:
    TutorialStop() = default;
    TutorialStop(const TutorialStop& other) : Road(other) {}

    bool IsReleased() const { return isReleased; }
    void OnRelease();

    static constexpr float kLengthRate = 0.8f;
    static constexpr float kBusySpeedRate = 1.5f;

  protected:
    void OnActivate() override;
    void Place(const LevelTable::Floor& floorInfo) override;

  private:
    bool isReleased = false;
    std::vector<engine::Collider*> overlap;
};

}  // namespace Orvik
