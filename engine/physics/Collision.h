#pragma once
// What a component learns when one of its colliders starts touching another (OnCollisionEnter).

#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine
{

class Collider;
class Rigidbody;

/// One point of a contact, seen from the receiving side.
struct ContactPoint
{
    glm::vec3 point{0.0f};   ///< world position, midway between the two surfaces
    glm::vec3 normal{0.0f};  ///< unit world normal pointing from the other collider towards this one
    float separation = 0.0f; ///< metres; negative when the surfaces overlap
};

/// A new contact between two colliders, seen from the receiving side. Built for one notification;
/// copy what you need to keep.
struct Collision
{
    Ref<Collider> collider;             ///< the other collider
    Ref<Rigidbody> rigidbody;           ///< the other collider's rigidbody; none for a static collider
    Ref<Collider> thisCollider;         ///< the receiving side's own collider
    std::vector<ContactPoint> contacts; ///< at least one
    /// This side's linear velocity minus the other's, both as they entered the step (m/s).
    glm::vec3 relativeVelocity{0.0f};
    /// Total impulse the solver applied to this side over the contact's points in the step, normal and
    /// friction parts together (N·s): the body's momentum change over the step is this plus what
    /// gravity and forces added. A contact may begin just before the surfaces meet, so a fast body can
    /// take a second step to stop; only the first step's impulse is reported here.
    glm::vec3 impulse{0.0f};
};

} // namespace engine
