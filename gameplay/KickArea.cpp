#include "gameplay/KickArea.h"

#include "core/GameConfig.h"
#include "engine/assets/Reflector.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "gameplay/Character.h"
#include "gameplay/KickObject.h"
#include "core/Tags.h"

namespace
{

/// Tweens the sprite's alpha to `i_Alpha` over `i_Seconds` (default ease); the sprite is the target,
/// so destroying it ends the fade silently.
engine::Tween FadeSprite(engine::SpriteRenderer& io_Sprite, float i_Alpha, float i_Seconds)
{
    engine::Ref<engine::SpriteRenderer> sprite(&io_Sprite);
    return engine::Tweens()
        .To([sprite] { return sprite->GetColor().w; },
            [sprite](float a) { sprite->SetColor(engine::WithAlpha(sprite->GetColor(), a)); }, i_Alpha, i_Seconds)
        .SetTarget(engine::ObjectRef(&io_Sprite));
}

} // namespace

void KickArea::Initialize(int i_Id)
{
    m_Id = i_Id;
    if (m_Sprite) m_Sprite->SetEnabled(false);
    if (m_Collider) m_Collider->SetEnabled(false);
}

void KickArea::Release(float i_EnergyCoef)
{
    if (!m_Sprite || !m_Collider) return; // a wave without its ring or volume is broken template data
    const FightData& fight = GameConfig::Get().Player.Fight;
    engine::SpriteRenderer& sprite = *m_Sprite;
    engine::Collider& collider = *m_Collider;

    if (const Character* owner = GetGameObject().GetComponentInParent<Character>())
        sprite.SetColor(owner->VisualsData.KickAreaColor);
    m_EnergyCoef = i_EnergyCoef;
    const float size = fight.KickAreaMinMaxScale.Lerp(i_EnergyCoef);
    const float growSeconds = fight.KickAreaMinMaxDuration.Lerp(i_EnergyCoef);

    collider.SetEnabled(true);
    sprite.SetEnabled(true);

    const float alpha = fight.KickAreaMinMaxFade.Lerp(i_EnergyCoef);
    const float fadeInSeconds = fight.KickAreaMinMaxFadeDuration.Lerp(i_EnergyCoef);

    // Fade in, then out; the ring disappears only after the fade-out, whatever the growth does.
    sprite.SetColor(engine::WithAlpha(sprite.GetColor(), 0.0f));
    engine::Ref<engine::SpriteRenderer> ring(&sprite);
    FadeSprite(sprite, alpha, fadeInSeconds).OnComplete([ring] {
        if (!ring) return;
        FadeSprite(*ring, 0.0f, GameConfig::Get().Player.Fight.FadeDuration).OnComplete([ring] {
            if (ring) ring->SetEnabled(false);
        });
    });

    // Grow the volume; it stops hurting the moment it reaches full size.
    engine::Transform& volume = collider.GetTransform();
    volume.SetLocalScale(glm::vec3(0.0f));
    engine::Ref<engine::Collider> wave(&collider);
    engine::DOScale(volume, size, growSeconds)
        .SetEase(static_cast<engine::Ease>(fight.KickEase))
        .OnComplete([wave] {
            if (wave) wave->SetEnabled(false);
        });
}

void KickArea::OnTriggerEnter(engine::Collider& i_Other)
{
    if (!i_Other.CompareTag(TagName(eTags::KickObject))) return;
    KickObject* receiver = i_Other.GetComponent<KickObject>();
    // A receiver's tag without its component is broken template data: there is nobody to hit.
    if (!receiver || receiver->Id() == m_Id) return;
    receiver->Trigger(GetTransform().Position(), m_EnergyCoef, m_Id);
}

void KickArea::Reflect(engine::Reflector& r)
{
    r.Field("m_Sprite", m_Sprite);
    r.Field("m_Collider", m_Collider);
    r.Field("m_EnergyCoef", m_EnergyCoef);
    r.Field("m_Id", m_Id);
}
