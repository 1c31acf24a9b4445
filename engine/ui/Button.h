#pragma once
// A button: a completed tap (down and up on it) raises onClick. The target graphic darkens while pressed
// and greys out when the button is not interactable.

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerExitHandler {
  public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);

    Ref<Graphic> targetGraphic;
    Color pressedTint{0.82f, 0.82f, 0.82f, 1.0f};
    Color disabledTint{0.75f, 0.75f, 0.75f, 0.6f};
    Event<> onClick;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnCloned(const CloneMap& map) override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    void ApplyTint();
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
