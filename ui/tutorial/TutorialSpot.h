#pragma once
// The hint sign painted on the first course's road: grey until the car reaches it, then it flashes its
// two pictures (a finger on the screen, a finger lifted) until it is hidden, and it never shows again.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class SpriteRenderer;
}  // namespace engine

namespace Orvik {

class TutorialSpot : public engine::MonoBehaviour {
  public:
    TutorialSpot() = default;
    TutorialSpot(const TutorialSpot& other) : engine::MonoBehaviour(other), imageList(other.imageList) {}
    void OnCloned(const engine::CloneMap& map) override;

    void Show();
    void Hide();
    bool IsShow() const { return isShow; }

    // Template value: four pictures; 0 and 2 make one picture, 1 and 3 the other.
    std::vector<engine::Ref<engine::SpriteRenderer>> imageList;

    static constexpr float kFirstSeconds = 0.25f;
    static constexpr float kSecondSeconds = 0.7f;

  protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

  private:
    void Tint(engine::Color color);
    void ShowPicture(bool firstPair);
    engine::Routine Flash();

    bool isShow = false;
    engine::Coroutine cor;
};

}  // namespace Orvik
