// PhysicsWorld's notification stage: this step's contact points grouped by collider pair, the pairs
// compared with the last step's to find what entered, stayed and left, and the notices delivered to
// the components on both sides.
//
// Order: trigger notices first, then collision notices, each in ascending (idA, idB) order, each
// side in turn (lower id first). Sorting the pairs by id makes the order independent of how the
// backend happens to report contacts, so a seeded run notifies the same way every time.
//
// Sections:
//   [Pairs]         contact points grouped by pair
//   [Notices]       this step's pairs against the last step's
//   [Delivery]      handlers on both sides, every call checked first

#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldInternal.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine
{

using detail::PhysicsBodyRecord;
using detail::PhysicsColliderRecord;
using detail::PhysicsContacts;
using detail::PhysicsNotice;
using detail::PhysicsNoticeKind;
using detail::PhysicsPair;
using detail::PhysicsPointKey;

namespace detail
{

PhysicsColliderRecord* ColliderOf(void* i_User, int i_Child)
{
    auto* head = static_cast<PhysicsRecordHead*>(i_User);
    if (!head) return nullptr;
    if (!head->isBody) return static_cast<PhysicsColliderRecord*>(head);
    auto* body = static_cast<PhysicsBodyRecord*>(head);
    if (i_Child < 0 || static_cast<std::size_t>(i_Child) >= body->solids.size()) return nullptr;
    return body->solids[static_cast<std::size_t>(i_Child)];
}

} // namespace detail

namespace
{

// =================================================================================================
// [Pairs]
// =================================================================================================

/// Groups this step's touching points (`raw`) by collider pair into `keys` and `pairs`.
void GroupByPair(PhysicsContacts& io_Contacts)
{
    const std::vector<detail::RawContact>& raw = io_Contacts.raw;
    std::vector<PhysicsPointKey>& keys = io_Contacts.keys;
    std::vector<PhysicsPair>& pairs = io_Contacts.pairs;
    keys.clear();
    for (std::uint32_t i = 0; i < raw.size(); ++i)
    {
        const detail::RawContact& rc = raw[i];
        PhysicsColliderRecord* ca = detail::ColliderOf(rc.userA, rc.childA);
        PhysicsColliderRecord* cb = detail::ColliderOf(rc.userB, rc.childB);
        if (!ca || !cb || ca == cb || !ca->alive || !cb->alive) continue;
        if (ca->owner && ca->owner == cb->owner) continue;
        const bool flipped = ca->id > cb->id;
        if (flipped) std::swap(ca, cb);
        keys.push_back({ca->id, cb->id, i, flipped, ca, cb});
    }
    std::sort(keys.begin(), keys.end(),
              [](const PhysicsPointKey& x, const PhysicsPointKey& y)
              {
                  if (x.idA != y.idA) return x.idA < y.idA;
                  if (x.idB != y.idB) return x.idB < y.idB;
                  return x.raw < y.raw;
              });
    pairs.clear();
    for (std::uint32_t i = 0; i < keys.size();)
    {
        std::uint32_t end = i + 1;
        while (end < keys.size() && keys[end].idA == keys[i].idA && keys[end].idB == keys[i].idB)
            ++end;
        PhysicsPair& p = pairs.emplace_back();
        p.a = keys[i].a;
        p.b = keys[i].b;
        p.idA = keys[i].idA;
        p.idB = keys[i].idB;
        p.trigger = p.a->collider->IsTrigger() || p.b->collider->IsTrigger();
        p.first = i;
        p.count = end - i;
        i = end;
    }
}

// =================================================================================================
// [Notices]
// =================================================================================================

bool KeyLess(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2)
{
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

glm::vec3 VelocityOf(const PhysicsColliderRecord& i_Collider)
{
    return i_Collider.owner ? i_Collider.owner->enteredVelocity : glm::vec3(0.0f);
}

/// Compares `pairs` with `previous` (both sorted by (idA, idB)) into `notices`: trigger notices
/// first, then collision notices, each in pair order.
void ListNotices(PhysicsContacts& io_Contacts)
{
    const std::vector<PhysicsPair>& previous = io_Contacts.previous;
    const std::vector<PhysicsPair>& pairs = io_Contacts.pairs;
    std::vector<PhysicsNotice>& notices = io_Contacts.notices;
    notices.clear();
    std::vector<PhysicsNotice>& collisions = io_Contacts.collisionNotices;
    collisions.clear();
    for (std::size_t i = 0, j = 0; i < previous.size() || j < pairs.size();)
    {
        const bool takePrevious =
            j >= pairs.size() ||
            (i < previous.size() && KeyLess(previous[i].idA, previous[i].idB, pairs[j].idA, pairs[j].idB));
        const bool takeCurrent =
            i >= previous.size() ||
            (j < pairs.size() && KeyLess(pairs[j].idA, pairs[j].idB, previous[i].idA, previous[i].idB));
        if (takePrevious)
        {
            const PhysicsPair& p = previous[i++];
            if (p.trigger && p.a->alive && p.b->alive)
                notices.push_back({PhysicsNoticeKind::TriggerExit, p.a, p.b, 0, {}});
        }
        else if (takeCurrent)
        {
            const PhysicsPair& p = pairs[j];
            if (p.trigger)
                notices.push_back({PhysicsNoticeKind::TriggerEnter, p.a, p.b, 0, {}});
            else
                collisions.push_back({PhysicsNoticeKind::CollisionEnter, p.a, p.b,
                                      static_cast<std::uint32_t>(j), VelocityOf(*p.a) - VelocityOf(*p.b)});
            ++j;
        }
        else
        {
            const PhysicsPair& before = previous[i++];
            const PhysicsPair& p = pairs[j];
            if (p.trigger && before.trigger)
                notices.push_back({PhysicsNoticeKind::TriggerStay, p.a, p.b, 0, {}});
            else if (p.trigger)
                notices.push_back({PhysicsNoticeKind::TriggerEnter, p.a, p.b, 0, {}});
            else if (before.trigger)
                collisions.push_back({PhysicsNoticeKind::CollisionEnter, p.a, p.b,
                                      static_cast<std::uint32_t>(j), VelocityOf(*p.a) - VelocityOf(*p.b)});
            ++j;
        }
    }
    notices.insert(notices.end(), collisions.begin(), collisions.end());
}

// =================================================================================================
// [Delivery]
// =================================================================================================

/// Calls `f` on every enabled component of the collider's object and of its rigidbody's object.
template <class F> void ForEachReceiver(Collider& i_Collider, F&& f)
{
    GameObject* own = &i_Collider.GetGameObject();
    Rigidbody* body = i_Collider.AttachedRigidbody();
    GameObject* bodyObject = body && &body->GetGameObject() != own ? &body->GetGameObject() : nullptr;
    ObjectRef bodyRef(bodyObject);
    for (GameObject* object : {own, bodyObject})
    {
        if (!object) continue;
        if (object == bodyObject && !bodyRef) continue;
        ObjectRef alive(object);
        for (std::size_t i = 0; alive && i < object->ComponentCount(); ++i)
        {
            Component& c = object->ComponentAt(i);
            if (c.IsActiveAndEnabled()) f(c);
        }
    }
}

/// Delivers `notices`. Handlers may enable, disable or destroy anything: every call is checked first.
void Deliver(PhysicsContacts& io_Contacts)
{
    const std::vector<PhysicsNotice>& notices = io_Contacts.notices;
    const std::vector<PhysicsPair>& pairs = io_Contacts.pairs;
    const std::vector<PhysicsPointKey>& keys = io_Contacts.keys;
    const std::vector<detail::RawContact>& raw = io_Contacts.raw;
    for (const PhysicsNotice& n : notices)
    {
        for (int side = 0; side < 2; ++side)
        {
            PhysicsColliderRecord* self = side == 0 ? n.a : n.b;
            PhysicsColliderRecord* other = side == 0 ? n.b : n.a;
            if (!self->alive || !other->alive) break;
            Ref<Collider> otherRef(other->collider);
            if (n.kind == PhysicsNoticeKind::CollisionEnter)
            {
                const PhysicsPair& p = pairs[n.pair];
                Collision& collision = io_Contacts.collision;
                collision.contacts.clear();
                collision.impulse = glm::vec3(0.0f);
                collision.collider = otherRef;
                collision.rigidbody = Ref<Rigidbody>(other->collider->AttachedRigidbody());
                collision.thisCollider = Ref<Collider>(self->collider);
                collision.relativeVelocity = side == 0 ? n.relativeVelocity : -n.relativeVelocity;
                for (std::uint32_t k = p.first; k < p.first + p.count; ++k)
                {
                    const PhysicsPointKey& key = keys[k];
                    const detail::RawContact& rc = raw[key.raw];
                    // The raw normal and impulse are for the raw A side; flip them to `self`.
                    const bool selfIsRawA = (side == 0) != key.flipped;
                    const float sign = selfIsRawA ? 1.0f : -1.0f;
                    collision.contacts.push_back(
                        {0.5f * (rc.pointA + rc.pointB), sign * rc.normal, rc.separation});
                    collision.impulse += sign * rc.impulseOnA;
                }
                ForEachReceiver(*self->collider,
                                [&](Component& c)
                                {
                                    if (otherRef) c.OnCollisionEnter(collision);
                                });
            }
            else
            {
                ForEachReceiver(*self->collider,
                                [&](Component& c)
                                {
                                    Collider* o = otherRef.Get();
                                    if (!o) return;
                                    switch (n.kind)
                                    {
                                    case PhysicsNoticeKind::TriggerEnter:
                                        c.OnTriggerEnter(*o);
                                        break;
                                    case PhysicsNoticeKind::TriggerStay:
                                        c.OnTriggerStay(*o);
                                        break;
                                    case PhysicsNoticeKind::TriggerExit:
                                        c.OnTriggerExit(*o);
                                        break;
                                    case PhysicsNoticeKind::CollisionEnter:
                                        break;
                                    }
                                });
            }
        }
    }
}

} // namespace

void PhysicsWorld::Notify()
{
    Impl& w = *m_Impl;
    PhysicsContacts& contacts = w.contacts;
    contacts.raw.clear();
    w.backend->CollectContacts(contacts.raw);
    GroupByPair(contacts);
    ListNotices(contacts);
    // Records of colliders removed before this comparison are no longer referenced; they are kept
    // for the next colliders enabled, which a fight does all the time.
    for (auto& record : w.graveyard)
        w.spareColliders.push_back(std::move(record));
    w.graveyard.clear();
    contacts.previous = contacts.pairs;
    Deliver(contacts);
}

} // namespace engine
