/*
 * Mirrors one boolean in the active flags of two image objects, set to opposite values; a missing
 * image is skipped and the state is stored all the same.
 */
#include "ui/widgets/ImageToggle.h"

#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace TavrinSDKSlim
{

void ImageToggle::Set(bool i_State)
{
    m_State = i_State;
    if (engine::Image* on = OnImage.Get()) on->GetGameObject().SetActive(i_State);
    if (engine::Image* off = OffImage.Get()) off->GetGameObject().SetActive(!i_State);
}

void ImageToggle::Reflect(engine::Reflector& r)
{
    r.Field("m_State", m_State);
    r.Field("OnImage", OnImage);
    r.Field("OffImage", OffImage);
}

} // namespace TavrinSDKSlim
