#pragma once
// An on/off image pair: shows OnImage and hides OffImage when on, the reverse when off (the knob of a
// settings toggle, the vibration icon). Images are shown and hidden with their objects.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine
{
class Image;
}

namespace TavrinSDKSlim
{

class ImageToggle : public engine::Component
{
  public:
    bool m_State = false;
    engine::Ref<engine::Image> OnImage;
    engine::Ref<engine::Image> OffImage;

    /// Stores the state and shows the matching image.
    void Set(bool i_State);
    /// Set(!m_State).
    void Toggle() { Set(!m_State); }

    /// Fields: "m_State", "OnImage", "OffImage" (paths).
    void Reflect(engine::Reflector& r) override;
};

} // namespace TavrinSDKSlim
