/*
 * Keeps a trigger sphere at its configured radius, starts the fly-in of energy items that enter
 * it, and bursts sparks where a finished item arrives.
 */
#include "gameplay/EnergyCollector.h"

#include "core/GameConfig.h"
#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"
#include "gameplay/EnergyItem.h"

namespace
{
/// The collider tag of energy items.
constexpr std::string_view k_EnergyTag = "Energy";
} // namespace

void EnergyCollector::OnEnable()
{
    if (engine::SphereCollider* sphere = m_Collider.Get())
        sphere->SetRadius(GameConfig::Get().Player.Energy.CollectRadius);
}

void EnergyCollector::OnTriggerEnter(engine::Collider& i_Other)
{
    if (!i_Other.CompareTag(k_EnergyTag)) return;
    // The tagged collider may sit below the item's root, hence the lookup through the parents; a
    // tagged object without an item is ignored.
    if (EnergyItem* item = i_Other.GetGameObject().GetComponentInParent<EnergyItem>())
        item->Collect(GetTransform());
}

void EnergyCollector::Pop(const glm::vec3& i_At, const engine::Color& i_Color)
{
    engine::ParticleSystem* sparks = m_PopParticles.Get();
    if (!sparks) return;
    // Position and colours are set before Emit, so the new sparks use them. A channel of 0.5
    // ranges up to 0.8 (0.5 + 0.5 × 0.6).
    sparks->GetTransform().SetPosition(i_At);
    // Lighter than the item itself: the sparks read as its glow breaking up.
    sparks->SetStartColor(engine::ColorRange(i_Color, engine::LerpColor(i_Color, engine::colors::White, 0.6f)));
    sparks->Emit(k_PopSparks);
}

void EnergyCollector::Reflect(engine::Reflector& r)
{
    r.Field("m_Collider", m_Collider);
    r.Field("m_PopParticles", m_PopParticles);
}
