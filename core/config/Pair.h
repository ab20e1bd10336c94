#pragma once
// A pair of floats, the most common tuning value of the game. A record says how each pair is read:
//   as a range:         a uniform random value between x and y, both ends included (RandomValue);
//   by a coefficient c: x + (y - x) * c, so x at c = 0 and y at c = 1 (Lerp).
// In JSON a pair is [x, y].

#include "engine/assets/Reflector.h"
#include "engine/core/Random.h"

#include <glm/glm.hpp>

namespace TavrinSDKSlim
{

struct Pair : glm::vec2
{
    Pair() : glm::vec2(0.0f, 0.0f) {}
    Pair(float i_X, float i_Y) : glm::vec2(i_X, i_Y) {}
    Pair(const glm::vec2& i_Value) : glm::vec2(i_Value) {}

    /// x + (y - x) * c. The coefficients of the game (energy, damage, collision) are fractions, so
    /// c is clamped to [0, 1] and the result never leaves the authored band.
    float Lerp(float i_Coef) const;
    /// A uniform draw from [min(x, y), max(x, y)], from the game-wide random source; a new draw each call.
    float RandomValue() const { return RandomValue(engine::Random::Global()); }
    /// The same draw from the given source.
    float RandomValue(engine::Random& io_Random) const { return io_Random.Range(x, y); }
};

} // namespace TavrinSDKSlim

namespace engine
{
/// A pair reads and writes as [x, y], the form of a glm::vec2.
template <> void Reflector::Value<TavrinSDKSlim::Pair>(TavrinSDKSlim::Pair& io_Value);
} // namespace engine
