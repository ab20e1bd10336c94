#pragma once
// A flat, textured quad in the world (arena background, energy circle, kick ring).
//
// The quad lies in the object's local XY plane, centred on it, sized by the sprite asset and the
// object's scale; `Color` multiplies the texture, so its alpha fades the sprite.

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

#include <string>

namespace engine
{

class SpriteRenderer : public Renderer
{
  public:
    /// Reads or writes the authored fields by name (templates).
    void Reflect(Reflector& io_Reflector) override;


    /// Asset path of the sprite; "" draws nothing.
    const std::string& Sprite() const { return m_Sprite; }
    void SetSprite(std::string i_Path) { m_Sprite = std::move(i_Path); }

    /// Tint multiplied with the texture (white by default).
    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& i_Color) { m_Color = i_Color; }

    /// Mirror the quad along its local X or Y axis.
    bool FlipX() const { return m_FlipX; }
    void SetFlipX(bool i_Flip) { m_FlipX = i_Flip; }
    bool FlipY() const { return m_FlipY; }
    void SetFlipY(bool i_Flip) { m_FlipY = i_Flip; }

  private:
    std::string m_Sprite;
    Color m_Color = colors::White;
    bool m_FlipX = false;
    bool m_FlipY = false;
};

} // namespace engine
