#pragma once
// True when a callback list is absent or nobody subscribed to it.

#include "engine/core/Event.h"

namespace Orvik {

template <class... Args>
bool IsNullOrEmpty(const engine::Event<Args...>* callbacks) {
    return callbacks == nullptr || !callbacks->HasSubscribers();
}

template <class... Args>
bool IsNullOrEmpty(const engine::Event<Args...>& callbacks) {
    return !callbacks.HasSubscribers();
}

}  // namespace Orvik
