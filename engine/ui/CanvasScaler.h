#pragma once
// The scale factor of a root canvas, chosen from the screen.
//
// ConstantPixelSize: the factor is `ScaleFactor`, whatever the screen.
// ScaleWithScreenSize: the layout is authored for `ReferenceResolution` and scaled to the screen.
//   MatchWidthOrHeight: factor = 2^lerp(log2(W / refW), log2(H / refH), match); blending in log
//     space keeps the factor symmetric: a screen twice as wide and half as tall gives 1 at match 0.5.
//   Expand: factor = min(W / refW, H / refH) (the whole reference layout stays on screen).
//   Shrink: factor = max(W / refW, H / refH) (the reference layout fills the screen, cropping).

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine
{

class CanvasScaler : public Component
{
  public:
    /// Reads or writes the authored fields by name (templates).
    void Reflect(Reflector& io_Reflector) override;

    enum class eScaleMode : std::uint8_t
    {
        ConstantPixelSize = 0,
        ScaleWithScreenSize = 1,
    };
    enum class eScreenMatchMode : std::uint8_t
    {
        MatchWidthOrHeight = 0,
        Expand = 1,
        Shrink = 2,
    };


    eScaleMode ScaleMode() const { return m_ScaleMode; }
    void SetScaleMode(eScaleMode i_Mode);
    /// The factor of ConstantPixelSize.
    float ScaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float i_Factor);
    /// Pixels the layout is authored for (ScaleWithScreenSize).
    glm::vec2 ReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(const glm::vec2& i_Resolution);
    eScreenMatchMode ScreenMatchMode() const { return m_MatchMode; }
    void SetScreenMatchMode(eScreenMatchMode i_Mode);
    /// 0 matches the width, 1 the height, in between blends (clamped to [0, 1]).
    float MatchWidthOrHeight() const { return m_Match; }
    void SetMatchWidthOrHeight(float i_Match);

    /// The factor for a screen of `i_Screen` pixels.
    float ComputeScaleFactor(const glm::vec2& i_Screen) const;

    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

  private:
    void Changed();

    eScaleMode m_ScaleMode = eScaleMode::ConstantPixelSize;
    float m_ScaleFactor = 1.0f;
    glm::vec2 m_ReferenceResolution{800.0f, 600.0f};
    eScreenMatchMode m_MatchMode = eScreenMatchMode::MatchWidthOrHeight;
    float m_Match = 0.0f;
};

} // namespace engine
