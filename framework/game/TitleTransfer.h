#pragma once
// A control that goes back to the title: a tap retries the level by reloading the scene.

#include "framework/game/Transfer.h"

namespace Orvik {

class TitleTransfer : public Transfer {
  public:
    void OnClick() override;
};

}  // namespace Orvik
