#pragma once
// Covers the whole screen with a colour and fades it in or out; the game manager hides every scene load
// behind it. While it covers after a fade-out it takes every touch. A new fade takes over from one that
// is still running, whose callback then never runs.
//
// The fade image is the template "OrvikPrefabs/Ui/FadeBackground" (a full-screen image with its widget),
// placed over the canvas marked OrvikCanvas, unless the scene gives one.

#include <functional>

#include "engine/core/Math.h"
#include "framework/core/SingletonBehaviour.h"
#include "ui/parts/ImageParts.h"

namespace Orvik {

class FadeManager : public SingletonBehaviour<FadeManager> {
  public:
    using Callback = std::function<void()>;
    static constexpr const char* FadeBackgroundPath = "OrvikPrefabs/Ui/FadeBackground";
    // The black fade out before every scene load and in when a run is prepared.
    static constexpr float kSceneFadeSeconds = 0.2f;

    FadeManager() = default;
    FadeManager(const FadeManager& other)
        : SingletonBehaviour<FadeManager>(other), background(other.background) {}

    // From `color` to transparent; then the image is hidden and `action` runs.
    void FadeIn(engine::Color color, float duration, Callback action);
    // From transparent to `color`; the image stays, covering and taking touches, and `action` runs.
    void FadeOut(engine::Color color, float duration, Callback action);

    ImageParts* Background() const { return background.get(); }
    void OnCloned(const engine::CloneMap& map) override { background = map.Map(background); }

    // Scene value.
    engine::Ref<ImageParts> background;

  protected:
    void Awake() override;

  private:
    void Cover();
    // Without a fade image the callback still comes after the duration, so a scene load is never lost.
    void RunWithoutImage(float duration, Callback action);
    engine::Routine After(float duration, Callback action);
    engine::Coroutine waitCor;
};

}  // namespace Orvik
