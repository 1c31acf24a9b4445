#pragma once
// A touch area that turns taps into game-flow calls: once up it takes touches, and a completed tap runs
// OnClick.

#include "engine/ui/PointerEvents.h"
#include "ui/parts/ImageParts.h"

namespace Orvik {

class Transfer : public ImageParts, public engine::IPointerClickHandler {
  public:
    void OnActivate() override;
    void OnPointerClick(engine::PointerEventData& data) override;
    virtual void OnClick() {}
};

}  // namespace Orvik
