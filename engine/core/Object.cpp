/*
 * Ties each object's liveness cell to its lifetime and numbers objects from 1.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine
{
namespace
{
// Atomic, so concurrent constructions still draw distinct ids.
std::atomic<std::uint64_t> s_NextInstanceId{1};
}

Object::Object()
    : m_Life(std::make_shared<detail::LifeCell>()), m_InstanceId(s_NextInstanceId.fetch_add(1))
{
    m_Life->object = this;
}

Object::~Object() { m_Life->object = nullptr; }

} // namespace engine
