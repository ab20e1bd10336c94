#pragma once
// Screen metrics in the units input code needs: pixels, dots per inch, inches and centimetres.
//
// A value type filled from engine::Screen by CalculateData. The scaling vector is a hook for builds
// that render at a fraction of the native resolution; this game always renders at native size, so it
// is (1, 1) and Scaling is 1, but every derived value is still expressed through it so the formulas
// stay correct should it change.
//
//   ScreenData data;
//   data.CalculateData(false);
//   float inches = pixels / data.FinalDPI * data.Scaling;

#include <glm/glm.hpp>

namespace TavrinSDKSlim
{

class ScreenData
{
  public:
    /// Density assumed when the screen reports 0 dots per inch (a desktop window often does).
    static constexpr float k_FallbackDPI = 320.0f;

    /// Dots per inch after scaling: the reported density times Scaling, or k_FallbackDPI when the
    /// screen reports 0. Never 0 once computed, so it is safe to divide by.
    float FinalDPI = k_FallbackDPI;
    /// Mean of the scaling vector's components; 1 in this game.
    float Scaling = 1.0f;

    /// Reads the current screen and fills every field. `i_LogData` is accepted for callers that
    /// want a diagnostic dump; the build writes no log lines, so it has no effect.
    void CalculateData(bool i_LogData);
    /// Recomputes when the screen's pixel size differs from the one last computed; otherwise keeps
    /// the values (a density change alone does not trigger it).
    void CalculateIfScreenChanges();
    /// Recomputes, then returns the diagonal of the screen in inches.
    float ScreenDiagonalSizeInches();

    /// Width and height in pixels when last computed.
    glm::vec2 OriginalRes() const { return m_OriginalRes; }
    /// Dots per inch as the screen reported them (0 when unknown).
    float OriginalDPI() const { return m_OriginalDPI; }
    /// The resolution times the scaling vector, pixels.
    glm::vec2 FinalRes() const { return m_FinalRes; }
    /// FinalRes / FinalDPI, times the scaling vector.
    glm::vec2 ScreenSizeInch() const { return m_ScreenSizeInch; }
    /// ScreenSizeInch * 2.54.
    glm::vec2 ScreenSizeCm() const { return m_ScreenSizeCm; }
    /// Always (1, 1).
    glm::vec2 ScalingVector() const { return m_ScalingVector; }

  private:
    glm::vec2 m_OriginalRes{0.0f, 0.0f};
    float m_OriginalDPI = 0.0f;
    glm::vec2 m_FinalRes{0.0f, 0.0f};
    glm::vec2 m_ScreenSizeInch{0.0f, 0.0f};
    glm::vec2 m_ScreenSizeCm{0.0f, 0.0f};
    glm::vec2 m_ScalingVector{1.0f, 1.0f};
};

} // namespace TavrinSDKSlim
