#pragma once
// Turns its node to face the way the main camera looks (the praise captions).

#include "engine/core/Component.h"

namespace Orvik {

class Billboard : public engine::MonoBehaviour {
  public:
    Billboard() = default;
    Billboard(const Billboard& other) : engine::MonoBehaviour(other), isBillboard(other.isBillboard) {}

    void StartBillboard();

    bool isBillboard = false;
};

}  // namespace Orvik
