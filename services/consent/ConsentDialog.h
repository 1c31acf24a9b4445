#pragma once
// The full-screen consent dialog: a backdrop, the dialog box with its privacy-policy and accept buttons,
// and a busy indicator. It sits on its own canvas above the game's and survives scene loads until the
// manager tears it down. Every fade runs as a timed routine on this object; a duration of 0 or less
// finishes within the call.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace HyperCasual::Consent {

class ConsentDialog : public engine::MonoBehaviour {
  public:
    static constexpr const char* kObjectName = "ConsentDialog";
    static constexpr const char* kAcceptName = "ConsentAccept";
    static constexpr const char* kPrivacyName = "ConsentPrivacyPolicy";

    // Makes the dialog with its layout (the dialog's template, built in code).
    static ConsentDialog* Create();

    engine::Ref<engine::Canvas> scaler;
    engine::Ref<engine::CanvasGroup> background;
    engine::Ref<engine::CanvasGroup> dialog;
    engine::Ref<engine::Button> plivacyPolicyButton;
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::RectTransform> indicator;
    engine::Vector2 ReferenceResolutionForPortrait{800, 450};
    engine::Vector2 ReferenceResolutionForSquare{900, 900};
    engine::Vector2 ReferenceResolutionForLandscape{1600, 900};

    engine::Button* PlivacyPolicyButton() const { return plivacyPolicyButton.get(); }
    engine::Button* AcceptButton() const { return acceptButton.get(); }

    void ShowBackgrond(float duration);
    void HideBackground(float duration, bool destroys);
    void ShowDialog(float duration);
    void HideDialog(float duration);
    void ShowIndicator();
    void HideIndicator();
    bool indicatorTurning() const { return rotateIndicator.IsRunning(); }

  protected:
    // What the dialog does when it starts is done at creation, so a dialog shown in the frame it was
    // made is not hidden again by its own start.
    void Awake() override;

  private:
    void SetButtonsInteractable(bool on);
    engine::Coroutine Fade(float duration, std::function<void(float)> update, std::function<void()> finish);
    engine::Coroutine rotateIndicator, backgroundFade, dialogFade;
};

}  // namespace HyperCasual::Consent
