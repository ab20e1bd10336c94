/*
 * Derives physical screen sizes from the reported pixels and density, recomputing on request or
 * after a size change.
 */
#include "core/ScreenData.h"

#include "engine/platform/Screen.h"

namespace TavrinSDKSlim
{

void ScreenData::CalculateData(bool i_LogData)
{
    (void)i_LogData;
    m_OriginalRes = engine::Screen::Size();
    m_OriginalDPI = engine::Screen::Dpi();
    Scaling = (m_ScalingVector.x + m_ScalingVector.y) * 0.5f;
    m_FinalRes = m_OriginalRes * m_ScalingVector;
    // A 1080 by 1920 screen reporting 0 uses 320, which gives 3.375 by 6 inches at scaling 1.
    FinalDPI = m_OriginalDPI == 0.0f ? k_FallbackDPI : m_OriginalDPI * Scaling;
    m_ScreenSizeInch = m_FinalRes / FinalDPI * m_ScalingVector;
    m_ScreenSizeCm = m_ScreenSizeInch * 2.54f;
}

void ScreenData::CalculateIfScreenChanges()
{
    if (engine::Screen::Size() != m_OriginalRes) CalculateData(false);
}

float ScreenData::ScreenDiagonalSizeInches()
{
    CalculateData(false);
    return glm::length(m_ScreenSizeInch);
}

} // namespace TavrinSDKSlim
