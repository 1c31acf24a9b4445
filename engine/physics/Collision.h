#pragma once
// What a collision message tells its receiver about the other party.

#include <span>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // points from the other collider towards this one
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Valid during the message only: the contact list is reused for the next one.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its rigid body, if any
    // The other rigid body's object when it has one, else the other collider's.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // The other party's velocity minus this one's, as they met.
    Vector3 relativeVelocity;
    std::span<const ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    // Out of range: a default contact, as an empty collision has none.
    ContactPoint GetContact(int index) const;
};

}  // namespace engine
