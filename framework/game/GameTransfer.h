#pragma once
// The start area of the title: the run starts the moment a finger touches it, not on release, so the
// same hold that starts the run already drives the car.

#include "framework/game/Transfer.h"

namespace Orvik {

class GameTransfer : public Transfer, public engine::IPointerDownHandler {
  public:
    void OnPointerDown(engine::PointerEventData& data) override;
};

}  // namespace Orvik
