#include "gameplay/ProgressBar.h"

#include "core/ExtensionMethods.h"
#include "core/GameConfig.h"
#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>

void ProgressBar::SetValue(float i_Value, bool i_IsFill)
{
    engine::Image* image = m_FillImage.Get();
    if (!image) return;
    if (!i_IsFill)
    {
        image->GetTransform().SetLocalScale({std::clamp(i_Value, 0.0f, 1.0f), 1.0f, 1.0f});
        return;
    }
    // The fill tween targets the image: completing what runs on it lands the previous value first,
    // and the new animation starts from there.
    engine::Tweens().Kill(engine::ObjectRef(image), true);
    const EnergyData& energy = GameConfig::Get().Player.Energy;
    engine::DOFillAmount(*image, i_Value, energy.ChangeEnergyDuration)
        .SetEase(static_cast<engine::Ease>(energy.ChangeEnergyEase));
}

void ProgressBar::SetRefs()
{
    m_FillImage =
        TavrinSDKSlim::ExtensionMethods::FindDeepChild<engine::Image>(GetGameObject(), "Fill Image");
}

void ProgressBar::Reflect(engine::Reflector& r)
{
    r.Field("m_FillImage", m_FillImage);
}
