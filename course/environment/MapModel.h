#pragma once
// The visible, colliding model under a placed object: shows and hides its renderers and collider,
// recolours one instance through a property block, and passes trigger hits by the car to its owner.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
class Renderer;
class Texture;
}  // namespace engine

namespace Orvik {

class MapObject;

class MapModel : public engine::MonoBehaviour {
  public:
    MapModel() = default;
    MapModel(const MapModel& other);

    virtual void Show();
    void Hide();
    virtual void UpdateCollisionEnable(bool isActive);
    void UpdateScale(engine::Vector3 idealScale);
    // Gives this instance another "_MainTex" without touching the material it shares.
    void UpdateMaterialTexture(std::shared_ptr<engine::Texture> newTex);

    MapObject* MapObj() const { return mapObj; }
    engine::Collider* MyCollider() const { return myCollider; }
    const std::vector<engine::Renderer*>& MyRendererList() const { return myRendererList; }
    engine::Vector3 ModelSize() const { return size; }
    void SetModelSize(engine::Vector3 value) { size = value; }

    // Designer value: the model's footprint.
    engine::Vector3 size{1, 1, 1};

  protected:
    void Awake() override;

  private:
    std::vector<engine::Renderer*> myRendererList;
    engine::Collider* myCollider = nullptr;
    MapObject* mapObj = nullptr;
};

}  // namespace Orvik
