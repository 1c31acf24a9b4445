#pragma once
// A little stage far from the course where one car model is posed for the interface: a camera that sees
// only the preview layer draws it into its own texture, which an interface image shows. The garage's
// showroom and every cell of the skin list have one; they draw only while the garage is up.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class RenderTexture;
class Sprite;
class Transform;
}  // namespace engine

namespace Orvik {

class PreviewStage : public engine::MonoBehaviour {
  public:
    PreviewStage() = default;
    PreviewStage(const PreviewStage& other)
        : engine::MonoBehaviour(other),
          textureSize(other.textureSize),
          viewOffset(other.viewOffset),
          lookOffset(other.lookOffset),
          fieldOfView(other.fieldOfView) {}

    // A stage at `worldPos` whose picture is `size` pixels square.
    static PreviewStage* Create(const char* name, engine::Vector3 worldPos, int size,
                                engine::Vector3 viewOffset, engine::Vector3 lookOffset, float fieldOfView);

    // Where the posed model goes.
    engine::Transform* Holder() const;
    engine::Camera* StageCamera() const { return camera.get(); }
    // The picture, for an interface image.
    std::shared_ptr<engine::Sprite> Picture() const { return sprite; }

    int textureSize = 256;
    engine::Vector3 viewOffset{0, 1.5f, -4};
    engine::Vector3 lookOffset{0, 0.4f, 0};
    float fieldOfView = 30;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<engine::RenderTexture> texture;
    std::shared_ptr<engine::Sprite> sprite;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Transform> holder;
};

}  // namespace Orvik
