#pragma once
// A tappable widget: a completed tap presses its face down (when animated) and then runs the handlers
// wired to it; a button meant for one use stops taking touches after its first tap.

#include "engine/core/Event.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "ui/parts/ImageParts.h"

namespace Orvik {

class ButtonParts : public ImageParts, public engine::IPointerClickHandler {
  public:
    // The tap entry.
    void OnPointerClick(engine::PointerEventData& data) override;
    // Presses the face from (0, 0) to (0, -10) over 0.125 s along its movement curve, then OnClick.
    virtual void PlayAnimation();
    // Runs the handlers wired in the scene.
    virtual void OnClick();
    // Its image stops or starts taking touches.
    virtual void Ignore();
    virtual void Enable();

    void Show() override;
    void Hide() override;
    // Colours the face.
    void ChangeColor(Color color) override;

    void OnCloned(const engine::CloneMap& map) override;

    // Scene values.
    engine::Ref<ImageParts> buttonImage;
    bool isOnlyOnce = false;
    bool useAniamtion = true;
    engine::Event<> onClick;

  protected:
    void Awake() override;

    engine::Ref<engine::CanvasGroup> canvasGroup;
};

}  // namespace Orvik
