/*
 * Looks up a contact by value, checking the index before touching the span.
 */
#include "engine/physics/Collision.h"

namespace engine {

ContactPoint Collision::GetContact(int index) const {
    if (index < 0 || index >= contactCount()) return {};
    return contacts[static_cast<size_t>(index)];
}

}  // namespace engine
