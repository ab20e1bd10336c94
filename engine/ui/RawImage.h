#pragma once
// An image whose picture is pixels written by code (video frames) instead of a sprite asset. It draws
// like an Image (colour, fill, aspect); while it holds no pixels it draws its sprite or colour.
// SetPixels copies the picture and bumps the revision, which is how the window backend knows to upload
// it again; its buffer is kept, so pictures of one size allocate nothing after the first.

#include "engine/ui/Image.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine
{

class RawImage : public Image
{
  public:
    /// Copies a `i_Width` x `i_Height` picture, rows top first, 4 bytes (RGBA) per pixel. A buffer of
    /// the wrong size clears the picture instead.
    void SetPixels(int i_Width, int i_Height, std::span<const std::uint8_t> i_Rgba);
    void ClearPixels();
    bool HasPixels() const { return m_Width > 0 && m_Height > 0; }
    int PixelWidth() const { return m_Width; }
    int PixelHeight() const { return m_Height; }
    const std::vector<std::uint8_t>& Pixels() const { return m_Pixels; }
    /// Changes each time the picture changes.
    std::uint64_t Revision() const { return m_Revision; }

  private:
    std::vector<std::uint8_t> m_Pixels;
    int m_Width = 0;
    int m_Height = 0;
    std::uint64_t m_Revision = 0;
};

} // namespace engine
