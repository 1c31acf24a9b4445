/*
 * Carries out component requests by passing them to the owning object and the runtime: destruction
 * is flagged and queued, and switching a behaviour on or off triggers its lifecycle calls when the
 * object allows it.
 */
#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

uint32_t component_type::Next() {
    static uint32_t last = 0;
    return ++last;
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::tag() const {
    return gameObject_->tag();
}

bool Component::CompareTag(const std::string& tag) const {
    return gameObject_ && gameObject_->CompareTag(tag);
}

void Component::RequestDestroy() {
    if (gameObject_ && gameObject_->transform() == this) {
        Debug::LogError("Destroying the node of an object is not permitted; destroy the object instead.");
        return;
    }
    // Repeated requests must not queue the same component twice.
    if (pendingDestroy_) return;
    pendingDestroy_ = true;
    if (Runtime* rt = Runtime::Current()) rt->componentDestroyQueue_.push_back(this);
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject* go = gameObject();
    if (!go || go->isTemplate()) return;
    if (value) {
        // On an inactive object only the flag changes; waking is left until the object is active.
        if (go->activeInHierarchy()) Runtime::AwakeAndEnable(this);
    } else {
        Runtime::Disable(this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

}  // namespace engine
