// Value tweens: capturing the start value and turning an eased fraction into a value.
//
// Every kind keeps start, change and the caller's end in vec4 slots. With e the eased fraction
// of the current pass and n the number of passes already played when looping incrementally
// (0 otherwise):
//   vectors       start + change · (n + e)
//   arc rotation  slerp(Dⁿ·start, Dⁿ·end, e), D = end · start⁻¹ the rotation of one pass
//   Euler path    rotation(start° + change° · (n + e))
//   local add     start · Qⁿ · rotation(change° · e), Q = rotation(change°)
//   world add     rotation(change° · e) · Qⁿ · start
//   punch         start + punch · w(e), w(u) = sin(π h u) · (1 - u), negative swings scaled by
//                 the elasticity; h is the number of half-swings, so w(0) = w(1) = 0.
// Powers of a rotation are taken through its angle and axis, which keeps a spin of n turns exact.

#include "engine/tween/detail/TweenCore.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine
{

namespace detail
{
namespace
{
glm::vec4 Pack(float v) { return glm::vec4(v, 0, 0, 0); }
glm::vec4 Pack(glm::vec2 v) { return glm::vec4(v, 0, 0); }
glm::vec4 Pack(glm::vec3 v) { return glm::vec4(v, 0); }
glm::vec4 Pack(glm::vec4 v) { return v; }
glm::vec4 Pack(const glm::quat& q) { return glm::vec4(q.x, q.y, q.z, q.w); }
glm::quat UnpackQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

template <class T> T Unpack(const glm::vec4& v);
template <> float Unpack<float>(const glm::vec4& v) { return v.x; }
template <> glm::vec2 Unpack<glm::vec2>(const glm::vec4& v) { return glm::vec2(v); }
template <> glm::vec3 Unpack<glm::vec3>(const glm::vec4& v) { return glm::vec3(v); }
template <> glm::vec4 Unpack<glm::vec4>(const glm::vec4& v) { return v; }

/// q raised to an integer power, through angle and axis.
glm::quat Power(const glm::quat& i_Q, int i_N)
{
    if (i_N == 0) return glm::quat(1, 0, 0, 0);
    const glm::quat q = glm::normalize(i_Q);
    const float angle = 2.0f * std::acos(std::clamp(q.w, -1.0f, 1.0f));
    if (angle < 1e-6f) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(angle * static_cast<float>(i_N), glm::axis(q));
}

template <class T> T Get(TweenSlot& io_Slot)
{
    auto* get = std::get_if<std::function<T()>>(&io_Slot.getter);
    return get && *get ? (*get)() : T{};
}

template <class T> void Set(TweenSlot& io_Slot, const T& i_Value)
{
    auto* set = std::get_if<std::function<void(T)>>(&io_Slot.setter);
    if (set && *set) (*set)(i_Value);
}

glm::vec4 ReadVector(TweenSlot& io_Slot)
{
    switch (io_Slot.valueKind)
    {
    case ValueKind::Float: return Pack(Get<float>(io_Slot));
    case ValueKind::Vec2: return Pack(Get<glm::vec2>(io_Slot));
    case ValueKind::Vec3:
    case ValueKind::Punch: return Pack(Get<glm::vec3>(io_Slot));
    case ValueKind::Vec4: return Pack(Get<glm::vec4>(io_Slot));
    default: return glm::vec4(0.0f);
    }
}

void WriteVector(TweenSlot& io_Slot, const glm::vec4& i_Value)
{
    switch (io_Slot.valueKind)
    {
    case ValueKind::Float: Set(io_Slot, Unpack<float>(i_Value)); break;
    case ValueKind::Vec2: Set(io_Slot, Unpack<glm::vec2>(i_Value)); break;
    case ValueKind::Vec3:
    case ValueKind::Punch: Set(io_Slot, Unpack<glm::vec3>(i_Value)); break;
    case ValueKind::Vec4: Set(io_Slot, Unpack<glm::vec4>(i_Value)); break;
    default: break;
    }
}

float PunchWave(float i_U, float i_HalfWaves, float i_Elasticity)
{
    constexpr float k_Pi = 3.14159265358979f;
    const float w = std::sin(k_Pi * i_HalfWaves * i_U) * (1.0f - i_U);
    return w < 0.0f ? w * i_Elasticity : w;
}
} // namespace

void TweenCore::CaptureStart(TweenSlot& io_Slot)
{
    switch (io_Slot.valueKind)
    {
    case ValueKind::Float:
    case ValueKind::Vec2:
    case ValueKind::Vec3:
    case ValueKind::Vec4:
        io_Slot.start = ReadVector(io_Slot);
        io_Slot.change = io_Slot.relative ? io_Slot.end : io_Slot.end - io_Slot.start;
        break;
    case ValueKind::Punch:
        io_Slot.start = ReadVector(io_Slot);
        io_Slot.change = io_Slot.end;
        break;
    case ValueKind::QuatArc:
    {
        const glm::quat start = Get<glm::quat>(io_Slot);
        const glm::quat end = UnpackQuat(io_Slot.end);
        io_Slot.start = Pack(start);
        // `change` holds the absolute end rotation for this kind.
        io_Slot.change = Pack(io_Slot.relative ? start * end : end);
        break;
    }
    case ValueKind::QuatEuler:
    {
        const glm::vec3 start = QuatToEuler(Get<glm::quat>(io_Slot));
        const glm::vec3 end = glm::vec3(io_Slot.end);
        io_Slot.start = Pack(start);
        io_Slot.change = Pack(io_Slot.relative ? end : end - start);
        break;
    }
    case ValueKind::QuatLocalAdd:
    case ValueKind::QuatWorldAdd:
        io_Slot.start = Pack(Get<glm::quat>(io_Slot));
        io_Slot.change = io_Slot.end;
        break;
    }
}

void TweenCore::ApplyValue(TweenSlot& io_Slot, int i_Loop, float i_PassTime)
{
    const float e = io_Slot.duration > 0.0f
                        ? Evaluate(io_Slot.ease, i_PassTime, io_Slot.duration, io_Slot.overshoot, io_Slot.period)
                        : 1.0f;
    const int n = io_Slot.loopType == LoopType::Incremental ? i_Loop : 0;
    const float amount = static_cast<float>(n) + e;

    switch (io_Slot.valueKind)
    {
    case ValueKind::Float:
    case ValueKind::Vec2:
    case ValueKind::Vec3:
    case ValueKind::Vec4:
    {
        glm::vec4 value = io_Slot.start + io_Slot.change * amount;
        if (io_Slot.snapping) value = glm::round(value);
        WriteVector(io_Slot, value);
        break;
    }
    case ValueKind::Punch:
    {
        glm::vec4 value = io_Slot.start + io_Slot.change * PunchWave(e, io_Slot.punchHalfWaves, io_Slot.punchElasticity);
        if (io_Slot.snapping) value = glm::round(value);
        WriteVector(io_Slot, value);
        break;
    }
    case ValueKind::QuatArc:
    {
        glm::quat from = UnpackQuat(io_Slot.start);
        glm::quat to = UnpackQuat(io_Slot.change);
        if (n != 0)
        {
            const glm::quat step = Power(to * glm::inverse(from), n);
            from = step * from;
            to = step * to;
        }
        Set(io_Slot, glm::normalize(glm::slerp(from, to, e)));
        break;
    }
    case ValueKind::QuatEuler:
        Set(io_Slot, EulerToQuat(glm::vec3(io_Slot.start + io_Slot.change * amount)));
        break;
    case ValueKind::QuatLocalAdd:
    {
        const glm::vec3 delta = glm::vec3(io_Slot.change);
        const glm::quat q = UnpackQuat(io_Slot.start) * Power(EulerToQuat(delta), n) * EulerToQuat(delta * e);
        Set(io_Slot, glm::normalize(q));
        break;
    }
    case ValueKind::QuatWorldAdd:
    {
        const glm::vec3 delta = glm::vec3(io_Slot.change);
        const glm::quat q = EulerToQuat(delta * e) * Power(EulerToQuat(delta), n) * UnpackQuat(io_Slot.start);
        Set(io_Slot, glm::normalize(q));
        break;
    }
    }
}

} // namespace detail
} // namespace engine
