/*
 * Drives one circle sprite from an energy fraction by interpolating scale and alpha between
 * configured minimum and maximum values. Initialization sets the minimum state at once, later
 * changes are tweened, and the wind-up shrinks the component's own transform.
 */
#include "gameplay/EnergyArea.h"

#include "core/GameConfig.h"
#include "engine/assets/Reflector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

void EnergyArea::Initialize(const engine::Color& i_AreaColor)
{
    if (m_Area) m_Area->SetColor(i_AreaColor);
    SetEnergy(0.0f, false);
}

void EnergyArea::SetEnergy(float i_EnergyCoef, bool i_IsAnimate)
{
    if (!m_Area) return;
    engine::SpriteRenderer& area = *m_Area;
    engine::Transform& circle = area.GetTransform();
    // The scale tween belongs to the circle's object and the fade below to the sprite, so stopping
    // both takes two kills; a survivor would keep writing over the new values.
    engine::Tweens().Kill(engine::ObjectRef(&area.GetGameObject()));
    engine::Tweens().Kill(engine::ObjectRef(&area));

    const FightData& fight = GameConfig::Get().Player.Fight;
    if (i_IsAnimate)
    {
        engine::DOScale(circle, fight.MinMaxEnergyAreaScale.Lerp(i_EnergyCoef), fight.KickTransitionDuration)
            .SetEase(engine::Ease::OutBack);
        engine::Ref<engine::SpriteRenderer> sprite(&area);
        // The colour is read afresh at each update and only its alpha replaced, so a tint set
        // during the fade survives.
        engine::Tweens()
            .To([sprite] { return sprite->GetColor().w; },
                [sprite](float a) { sprite->SetColor(engine::WithAlpha(sprite->GetColor(), a)); },
                fight.MinMaxEnergyAreaFade.Lerp(i_EnergyCoef), fight.KickTransitionDuration)
            .SetTarget(engine::ObjectRef(&area));
    }
    else
    {
        circle.SetLocalScale(glm::vec3(fight.MinMaxEnergyAreaScale.x));
        area.SetColor(engine::WithAlpha(area.GetColor(), fight.MinMaxEnergyAreaFade.x));
    }
}

void EnergyArea::PreKick()
{
    engine::DOScale(GetTransform(), 0.0f, GameConfig::Get().Player.Fight.PreKickScaleDuration);
}

void EnergyArea::Reflect(engine::Reflector& r) { r.Field("m_Area", m_Area); }
