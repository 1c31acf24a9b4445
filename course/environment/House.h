#pragma once
// A house beside the course, built from its model template at a slightly random size; its model is an
// obstacle trigger.

#include "engine/core/GameObject.h"
#include "framework/core/MapObject.h"

namespace Orvik {

class House : public MapObject {
  public:
    House() = default;
    House(const House& other)
        : MapObject(other), modelTemplate(other.modelTemplate), initScale(other.initScale) {}

    // Designer values.
    engine::Ref<engine::GameObject> modelTemplate;
    engine::Vector3 initScale{1, 1, 1};

  protected:
    void Awake() override;
};

}  // namespace Orvik
