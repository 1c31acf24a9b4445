#pragma once
// The five-star dialog: dragging or tapping across the stars chooses a score, lifting on a star rates
// and opens the store page, a tap beside the stars postpones. Input counts only a moment after it came
// up, so a tap meant for the screen below does not rate. Each star lit pops once.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace HyperCasual::Rating {

class RateStar : public engine::MonoBehaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerUpHandler {
  public:
    engine::Ref<engine::Image> sprite;
    int index = 0;
    engine::Event<int> onPointerDown, onPointerEnter, onPointerExit, onPointerUp;
    bool isActive = false;

    void SetSprite(const std::shared_ptr<engine::Sprite>& picture, engine::Color color);
    void Activate(const std::shared_ptr<engine::Sprite>& picture, engine::Color color, bool animate);
    void Deactivate(const std::shared_ptr<engine::Sprite>& picture, engine::Color color);
    static float PopScale(float t) { return t >= 0.5f ? 1.0f : 1.0f + 0.1f * (1 - 2 * t) * (1 - 2 * t); }

    void OnPointerDown(engine::PointerEventData&) override { onPointerDown.Invoke(index); }
    void OnPointerEnter(engine::PointerEventData&) override { onPointerEnter.Invoke(index); }
    void OnPointerExit(engine::PointerEventData&) override { onPointerExit.Invoke(index); }
    void OnPointerUp(engine::PointerEventData&) override { onPointerUp.Invoke(index); }

  private:
    engine::Coroutine pop_;
};

class RateDialog : public engine::MonoBehaviour {
  public:
    static constexpr const char* kObjectName = "RateDialog";
    static constexpr const char* kBackgroundName = "RateBackground";
    static constexpr int MinRateScore = 1;
    static constexpr int MaxRateScore = 5;

    // Makes the dialog with its layout (the dialog's template, built in code), hidden until Show.
    static RateDialog* Create();
    // The star's object name: "RateStar1" ... "RateStar5".
    static std::string StarName(int index) { return "RateStar" + std::to_string(index + 1); }

    int RateScore = 1;
    std::shared_ptr<engine::Sprite> activeSprite, inactiveSprite;
    engine::Color activeColor = engine::Color::white();
    engine::Color inactiveColor = engine::Color::black();
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Button> background;
    engine::Ref<engine::Text> titleLabel;
    std::vector<engine::Ref<RateStar>> stars;
    float waitTapDuration = 0.5f;
    bool isAvailable = false;
    bool isSelecting = false;

    virtual void Show(const std::string& title);
    virtual void Hide();
    void SetRateScore(int rate, bool animate);
    void OnPointerDownAtStar(int index);
    void OnPointerEnterAtStar(int index);
    void OnPointerUpAtStar(int index);
    void OnPointerExitAtStar(int) {}
    void PostponeToRate();

  protected:
    void Start() override;

  private:
    engine::Coroutine waitTap_;
};

}  // namespace HyperCasual::Rating
