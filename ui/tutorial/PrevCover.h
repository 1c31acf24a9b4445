#pragma once
// The stretch before the lesson's trigger: a player who already lifts the finger there, or stops and
// drives on, has shown the rule, so the lesson releases the road without stopping time.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace Orvik {

class TutorialTimeStop;

class PrevCover : public engine::MonoBehaviour {
  public:
    PrevCover() = default;
    PrevCover(const PrevCover& other) : engine::MonoBehaviour(other), timerStop(other.timerStop) {}
    void OnCloned(const engine::CloneMap& map) override { timerStop = map.Map(timerStop); }

    // Template value.
    engine::Ref<TutorialTimeStop> timerStop;

    bool IsStop() const { return isStop; }
    bool IsMove() const { return isMove; }

  protected:
    void OnEnable() override;
    void OnTriggerStay(engine::Collider* other) override;

  private:
    bool isStop = false;
    bool isMove = false;
};

}  // namespace Orvik
