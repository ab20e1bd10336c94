#pragma once
// A trail left behind a moving object (the limb trails of a kick).
//
// While `Emitting`, the trail samples its object's world position after the frame's updates
// (LateUpdate) and commits a new point whenever the object has moved at least
// `MinVertexDistance` from the last committed one. Each point remembers the game time it was
// committed at and is dropped once it is older than `Time` seconds, whether or not the trail still
// emits; time scale 0 freezes the trail as it freezes everything else in game time.
//
// Points live in a ring buffer allocated once with `Capacity` slots (allocated again only if the
// capacity is changed): a steady trail allocates nothing per frame. When the ring is full the
// oldest point gives way, so a very fast object gets a shorter trail rather than a reallocation.
//
// The width and colour ramp starts at the head (the newest point, at the object) and ends at the
// tail (the oldest); a new trail thins out to nothing at its tail.

#include "engine/render/StripRenderer.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace engine
{

class TrailRenderer : public StripRenderer
{
  public:
    /// Reads or writes the authored fields by name (templates).
    void Reflect(Reflector& io_Reflector) override;

    struct Point
    {
        glm::vec3 position{0.0f}; ///< world position
        double time = 0.0;        ///< game time (seconds) when committed
    };

    TrailRenderer();

    /// Seconds of game time a point lives.
    float Time() const { return m_Time; }
    void SetTime(float i_Seconds) { m_Time = i_Seconds > 0.0f ? i_Seconds : 0.0f; }
    /// World distance the object must move before a new point is committed.
    float MinVertexDistance() const { return m_MinVertexDistance; }
    void SetMinVertexDistance(float i_Distance) { m_MinVertexDistance = i_Distance; }
    /// While true, new points are committed; existing points age out either way.
    bool Emitting() const { return m_Emitting; }
    void SetEmitting(bool i_Emitting) { m_Emitting = i_Emitting; }

    /// Removes every point at once.
    void Clear()
    {
        m_Head = 0;
        m_Count = 0;
    }

    /// Slots of the point ring; changing it drops the current points.
    std::size_t Capacity() const { return m_Ring.size(); }
    void SetCapacity(std::size_t i_Points);

    /// Points held now, 0 = oldest.
    std::size_t PointCount() const { return m_Count; }
    const Point& PointAt(std::size_t i_Index) const { return m_Ring[(m_Head + i_Index) % m_Ring.size()]; }
    /// The ring's storage, for checks that it is never reallocated.
    const Point* Storage() const { return m_Ring.data(); }

    /// Ages out old points and samples the object's position (the per-frame step, also callable
    /// directly by code that moves the object outside the frame).
    void Sample(double i_Now, const glm::vec3& i_Position);

    void OnEnable() override;
    void LateUpdate() override;

  private:
    void Push(const Point& i_Point);

    std::vector<Point> m_Ring;
    std::size_t m_Head = 0; // index of the oldest point
    std::size_t m_Count = 0;
    float m_Time = 5.0f;
    float m_MinVertexDistance = 0.1f;
    bool m_Emitting = true;
};

} // namespace engine
