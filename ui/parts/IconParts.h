#pragma once
// A small tappable icon (the settings column): a tap runs OnClick, which by default gives a light
// vibration when the icon asks for one.

#include <functional>

#include "engine/ui/PointerEvents.h"
#include "ui/parts/ImageParts.h"

namespace Orvik {

class IconParts : public ImageParts, public engine::IPointerClickHandler {
  public:
    // The tap entry.
    void OnPointerClick(engine::PointerEventData& data) override;
    virtual void OnClick();

    bool vibrateOnTap = true;

    // The light impact of the vibration service; the vibration service sets it when it starts. Until then
    // a tap does not vibrate.
    static inline std::function<void()> ImpactLight;
};

}  // namespace Orvik
