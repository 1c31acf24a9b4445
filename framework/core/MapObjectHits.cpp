// The physics entry points of MapObject: they hand the other party's node to the virtual handlers.

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "framework/core/MapObject.h"

namespace Orvik {

void MapObject::OnCollidedEnter(const engine::Collision& collision) {
    OnCollidedEnter(collision.transform);
}

void MapObject::OnHittedEnter(engine::Collider* collider) {
    OnHittedEnter(collider ? collider->transform() : nullptr);
}

}  // namespace Orvik
