#pragma once
// The game's one seeded random source. Every random draw of the game goes through it, so a seed
// given on the command line or by a test makes a whole run repeatable.

#include <glm/glm.hpp>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace engine
{

class Random
{
  public:
    explicit Random(std::uint64_t i_Seed = 1) { Seed(i_Seed); }
    void Seed(std::uint64_t i_Seed);
    std::uint64_t SeedValue() const { return m_Seed; }

    /// Uniform float in the closed range [min, max] (either order).
    float Range(float i_Min, float i_Max);
    /// Uniform integer in [min, max) ; returns min when the range is empty.
    int Range(int i_Min, int i_MaxExclusive);
    /// Uniform float in [0, 1].
    float Value();
    /// A uniformly distributed point inside the unit sphere.
    glm::vec3 InsideUnitSphere();
    /// A uniformly distributed point inside the unit circle.
    glm::vec2 InsideUnitCircle();

    /// Shuffles in place: for i from 0 up, swap element i with a random j, i <= j < count.
    template <class T> void Shuffle(std::vector<T>& io_List)
    {
        const int n = static_cast<int>(io_List.size());
        for (int i = 0; i < n; ++i)
        {
            const int j = Range(i, n);
            using std::swap;
            swap(io_List[static_cast<std::size_t>(i)], io_List[static_cast<std::size_t>(j)]);
        }
    }
    /// A uniformly random element. The list must not be empty.
    template <class T> T& GetRandomItem(std::vector<T>& i_List)
    {
        return i_List[static_cast<std::size_t>(Range(0, static_cast<int>(i_List.size())))];
    }
    template <class T> const T& GetRandomItem(const std::vector<T>& i_List)
    {
        return i_List[static_cast<std::size_t>(Range(0, static_cast<int>(i_List.size())))];
    }

    /// The game-wide source.
    static Random& Global();

  private:
    std::uint32_t Next() { return static_cast<std::uint32_t>(m_Engine()); }
    std::mt19937 m_Engine;
    std::uint64_t m_Seed = 1;
};

} // namespace engine
