#pragma once
// The promotion tile: the clip of another of the publisher's games, its title, and a button over the
// clip that opens its store page. It plays by itself when the scene starts if playOnStart is set, and
// stays with its last frame, title and button once the clip ends.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
class Transform;
}  // namespace engine

namespace HyperCasual::Promotion {

class UIVideoPlayer;

class CrossPromotionAdPlayer : public engine::MonoBehaviour {
  public:
    static constexpr const char* kObjectName = "CrossPromotionAd";

    // The tile's layout (the designer's template, in code), placed under `parent` at the top right.
    static CrossPromotionAdPlayer* Build(engine::Transform* parent);

    engine::Ref<engine::Button> crossPromotionAdButton;
    engine::Ref<UIVideoPlayer> uiVideoPlayer;
    engine::Ref<engine::Text> adTitle;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool playOnStart = true;

    void Play();
    void Show();
    void Hide();

  protected:
    void Start() override;
};

}  // namespace HyperCasual::Promotion
