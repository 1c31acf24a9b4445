#pragma once
// The animated "hold to drive, let go to stop" hint: a finger presses (a circle grows under it, "Tap &
// Hold" lit) and lifts ("Release" lit) every 3 s, a hundred times, then the hint fades away.

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "ui/parts/UiParts.h"

namespace Orvik {

class BaseTextParts;
class ImageParts;

class TapAndHoldOperationViewer : public UiParts {
  public:
    TapAndHoldOperationViewer() = default;
    TapAndHoldOperationViewer(const TapAndHoldOperationViewer& other)
        : UiParts(other), repeatCount(other.repeatCount) {}

    bool CanActivate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    bool IsShowing() const { return cor.IsRunning(); }

    static constexpr float kPoseSeconds = 1.5f;
    static constexpr float kFadeSeconds = 1.0f;

    int repeatCount = 100;

  protected:
    void Awake() override;

  private:
    engine::Routine Showing();

    engine::Ref<ImageParts> finger;
    engine::Ref<ImageParts> tapArea;
    std::vector<engine::Ref<BaseTextParts>> messageList;
    engine::Coroutine cor;
};

}  // namespace Orvik
