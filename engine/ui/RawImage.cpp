/*
 * Stores a code-written picture, with size and bytes replaced together and the revision raised on
 * clearing too.
 */
#include "engine/ui/RawImage.h"

#include <algorithm>

namespace engine
{

void RawImage::SetPixels(int i_Width, int i_Height, std::span<const std::uint8_t> i_Rgba)
{
    // A 2 x 2 picture needs exactly 16 bytes; widening before multiplying avoids int overflow.
    if (i_Width <= 0 || i_Height <= 0 ||
        i_Rgba.size() != static_cast<std::size_t>(i_Width) * static_cast<std::size_t>(i_Height) * 4)
    {
        ClearPixels();
        return;
    }
    m_Pixels.assign(i_Rgba.begin(), i_Rgba.end());
    m_Width = i_Width;
    m_Height = i_Height;
    ++m_Revision;
}

void RawImage::ClearPixels()
{
    m_Width = m_Height = 0;
    m_Pixels.clear();
    ++m_Revision;
}

} // namespace engine
