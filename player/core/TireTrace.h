#pragma once
// One tyre's ribbon: cleared and shown when its trail pair switches on, hidden when it switches off.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TrailRenderer;
}

namespace Orvik {

class TireTrace : public engine::MonoBehaviour {
  public:
    TireTrace() = default;
    TireTrace(const TireTrace& other) : engine::MonoBehaviour(other) {}

    void Activate();
    void Deactivate();
    void UpdateLineWidth(float width);
    // Its local x; y and z stay.
    void UpdateDistance(float dis);
    engine::TrailRenderer* Trail() const { return trail.get(); }

  protected:
    void Awake() override;

  private:
    engine::Ref<engine::TrailRenderer> trail;
};

}  // namespace Orvik
