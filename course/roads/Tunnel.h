#pragma once
// A tunnel mouth: traffic that drives into it is taken off the road at once.

#include "engine/core/Component.h"

namespace Orvik {

class Tunnel : public engine::MonoBehaviour {
  public:
    Tunnel() = default;
    Tunnel(const Tunnel& other) : engine::MonoBehaviour(other) {}

  protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace Orvik
