#pragma once
// A designer-edited curve: a factor as a function of a normalised time, such as the pause between
// flying coins along a burst of them.
//
// The curve is its keys, (time, value) points in increasing time, joined by straight lines and held
// flat before the first key and after the last. A curve with no keys is the constant 1, a neutral
// factor, so a record that leaves its curve out keeps its plain timings.
// In JSON: {"Keys": [[0, 1], [1, 0.25]]}.

#include "engine/assets/Reflector.h"

#include <glm/glm.hpp>

#include <vector>

namespace TavrinSDKSlim
{

struct Curve
{
    /// (time, value) keys sorted by time.
    std::vector<glm::vec2> Keys;

    /// The value at `i_Time`.
    float Evaluate(float i_Time) const;

    void Reflect(engine::Reflector& r) { r.Field("Keys", Keys); }
};

} // namespace TavrinSDKSlim
