#pragma once
// Base of the small objects that managers notify. Subclasses override the forms they care about; the
// notifier calls them through this base.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orvik {

class Observer : public engine::MonoBehaviour {
  public:
    virtual void Notify() {}
    virtual void Notify(const engine::Vector3& /*param*/) {}
    virtual void Notify(const engine::Vector3& /*param1*/, const std::string& /*param2*/) {}

  protected:
    Observer() = default;
    Observer(const Observer& other) : engine::MonoBehaviour(other) {}
};

}  // namespace Orvik
