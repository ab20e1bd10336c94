/*
 * Derives the scale factor from a screen size. Setters store their value and call Changed, which
 * makes the canvas on the same object lay itself out and ask for the factor again.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine
{

float CanvasScaler::ComputeScaleFactor(const glm::vec2& i_Screen) const
{
    if (m_ScaleMode == eScaleMode::ConstantPixelSize) return m_ScaleFactor;
    // The floor of 1 keeps a zero reference size from dividing by zero.
    const glm::vec2 ratio = i_Screen / glm::max(m_ReferenceResolution, glm::vec2(1.0f));
    switch (m_MatchMode)
    {
    case eScreenMatchMode::Expand:
        return std::min(ratio.x, ratio.y);
    case eScreenMatchMode::Shrink:
        return std::max(ratio.x, ratio.y);
    case eScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // A 1600x600 screen against 800x600 has ratios 2 and 1; match 0.5 gives 2^0.5, about 1.41.
    return std::exp2(glm::mix(std::log2(ratio.x), std::log2(ratio.y), m_Match));
}

void CanvasScaler::Changed()
{
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->Refresh();
}

void CanvasScaler::SetScaleMode(eScaleMode i_Mode)
{
    m_ScaleMode = i_Mode;
    Changed();
}

void CanvasScaler::SetScaleFactor(float i_Factor)
{
    // The canvas divides by this factor, so zero and negative values are dropped.
    if (i_Factor <= 0.0f) return;
    m_ScaleFactor = i_Factor;
    Changed();
}

void CanvasScaler::SetReferenceResolution(const glm::vec2& i_Resolution)
{
    m_ReferenceResolution = i_Resolution;
    Changed();
}

void CanvasScaler::SetScreenMatchMode(eScreenMatchMode i_Mode)
{
    m_MatchMode = i_Mode;
    Changed();
}

void CanvasScaler::SetMatchWidthOrHeight(float i_Match)
{
    m_Match = std::clamp(i_Match, 0.0f, 1.0f);
    Changed();
}

} // namespace engine
