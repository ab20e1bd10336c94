/*
 * Turns bots' world positions into arrow placements on the overlay and decides at each refresh
 * which arrows are visible. Initialize must run first, because it fills the pointer list that
 * UpdatePointers indexes by bot id; with an empty list a refresh does nothing. A refresh walks the
 * bots in the given order, and updatePointer projects one bot, gets its geometry from the static
 * Place, then either hides the arrow or shows it inside the manager's rectangle. The shown count
 * and the reached flags last for one refresh, while the level flag changes only through the two
 * game events.
 */
#include "gameplay/BotPointerManager.h"

#include "engine/ui/RectTransform.h"

#include "core/GameConfig.h"
#include "core/GameEvents.h"
#include "core/PoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/math/Geometry.h"
#include "gameplay/Bot.h"
#include "gameplay/BotPointer.h"
#include "gameplay/CameraManager.h"

#include <algorithm>

namespace
{
using TavrinSDKSlim::ePoolType;
using TavrinSDKSlim::PoolManager;
using TavrinSDKSlim::GameManagerV1::GameEvents;


/// Where the pointer looks from: the bot's moving centre, or its root when it has none.
glm::vec3 botCentre(const Bot& i_Bot)
{
    const engine::GameObject* center = i_Bot.Center();
    return center ? center->GetTransform().Position() : i_Bot.GetTransform().Position();
}
} // namespace

void BotPointerManager::OnEnable()
{
    // Handlers are keyed by this object, which is how OnDisable finds them again. Enabling does
    // not touch the level flag, so it keeps its last value across a disabled spell.
    GameEvents::OnLevelLoaded.Add(this, [this] { OnLevelLoaded(); });
    GameEvents::OnLevelStarted.Add(this, [this] { OnLevelStarted(); });
}

void BotPointerManager::OnDisable()
{
    GameEvents::OnLevelLoaded.Remove(this);
    GameEvents::OnLevelStarted.Remove(this);
}

void BotPointerManager::Initialize(std::span<const engine::Ref<Bot>> i_Bots)
{
    PoolManager& pool = PoolManager::Instance();
    // After a game reset the pool already holds these; returning them again keeps one entry each.
    for (const engine::Ref<BotPointer>& pointer : m_Pointers)
        if (pointer) pool.Queue(ePoolType::BotPointer, pointer->GetGameObject());
    m_Pointers.clear();

    // One fewer than the player number because id 0 gets no pointer; a result of zero or less
    // leaves the list empty.
    const int count = GameConfig::Get().Levels.GetPlayerNumber() - 1;
    for (int i = 0; i < count; ++i)
    {
        engine::GameObject* object = pool.Dequeue(ePoolType::BotPointer);
        BotPointer* pointer = object ? object->GetComponent<BotPointer>() : nullptr;
        if (object && !pointer) pool.Queue(ePoolType::BotPointer, *object); // not a pointer template
        // Kept even when none, so that the index stays bot id - 1.
        m_Pointers.emplace_back(pointer);
        if (!pointer) continue;
        object->SetParent(&GetGameObject(), false);
        object->SetActive(false);
    }

    // Pairing here is by list position, while a refresh looks pointers up by bot id - 1. The list
    // must therefore be in id order, or an arrow takes the colour of another bot.
    for (std::size_t j = 0; j < i_Bots.size() && j < m_Pointers.size(); ++j)
        if (BotPointer* pointer = m_Pointers[j].Get(); pointer && i_Bots[j])
            pointer->Initialize(*i_Bots[j].Get());
}

void BotPointerManager::UpdatePointers(std::span<const engine::Ref<Bot>> i_Bots)
{
    m_Order = 0;
    m_Refreshed.assign(m_Pointers.size(), false);
    for (const engine::Ref<Bot>& ref : i_Bots)
    {
        Bot* bot = ref.Get();
        if (!bot) continue;
        const int id = bot->Id - 1;
        updatePointer(m_Order, id, *bot);
        // Marked even if updatePointer has just hidden the arrow: the flag means handled, not
        // visible, so the loop below deals only with bots absent from the list.
        if (id >= 0 && id < static_cast<int>(m_Refreshed.size()))
            m_Refreshed[static_cast<std::size_t>(id)] = true;
    }
    for (std::size_t i = 0; i < m_Pointers.size(); ++i)
        if (!m_Refreshed[i])
            if (BotPointer* pointer = m_Pointers[i].Get()) pointer->Hide();
}

void BotPointerManager::updatePointer(int i_Order, int i_PointerId, Bot& i_Bot)
{
    (void)i_Order; // the manager's own count decides, as it does for every refresh
    // The negative check has to come before the cast, since -1 as std::size_t would become a huge
    // index.
    if (i_PointerId < 0 || i_PointerId >= static_cast<int>(m_Pointers.size())) return;
    BotPointer* pointer = m_Pointers[static_cast<std::size_t>(i_PointerId)].Get();
    if (!pointer) return;
    const engine::Camera* camera = CameraManager::Instance().MainCamera();
    if (!camera)
    {
        pointer->Hide();
        return;
    }

    const PointerData& data = GameConfig::Get().Player.Customization.Pointer;
    const glm::vec3 screen = camera->WorldToScreenPoint(botCentre(i_Bot));
    const PointerPlacement placement = Place(data, screen, engine::Screen::Size());
    engine::Transform& transform = pointer->GetTransform();
    // Scale is set even for an arrow about to hide, so it keeps following the distance during the
    // shrink; position and rotation stay at their last shown values.
    transform.SetLocalScale(glm::vec3(placement.scale));

    // Only accepted bots use up a slot. With PointerNumber 3, the third accepted bot sees a count
    // of 2 and shows, and the next candidate sees 3 and hides.
    if (isInsideScreen(screen) || i_Bot.IsDead || m_Order >= data.PointerNumber ||
        placement.distance >= data.MinMaxDistance.y || !m_IsLevelStarted)
    {
        pointer->Hide();
        return;
    }

    ++m_Order;
    pointer->Show();
    transform.SetRotation(placement.rotation);
    transform.SetPosition(KeepInArea(placement.position));
}

glm::vec3 BotPointerManager::KeepInArea(const glm::vec3& i_Position) const
{
    const engine::RectTransform* area = GetComponent<engine::RectTransform>();
    if (!area) return i_Position;
    const engine::Rect r = area->ScreenRect();
    // An empty rectangle would squeeze all arrows onto one line or point, so it counts as no
    // rectangle.
    if (r.size.x <= 0.0f || r.size.y <= 0.0f) return i_Position;
    const glm::vec2 lo = r.Min(), hi = r.Max();
    return {std::min(std::max(i_Position.x, lo.x), hi.x), std::min(std::max(i_Position.y, lo.y), hi.y), i_Position.z};
}

bool BotPointerManager::isInsideScreen(const glm::vec3& i_Position)
{
    const glm::vec2 size = engine::Screen::Size();
    return i_Position.x > 0.0f && i_Position.x < size.x && i_Position.y > 0.0f && i_Position.y < size.y;
}

PointerPlacement BotPointerManager::Place(const PointerData& i_Data, const glm::vec3& i_Screen,
                                          const glm::vec2& i_ScreenSize)
{
    const glm::vec2 half = i_ScreenSize * 0.5f;
    const glm::vec3 v(i_Screen.x - half.x, i_Screen.y - half.y, i_Screen.z);
    const float m = glm::length(v);
    // A bot at the very centre has no direction; it is on screen, so any placement will do.
    const glm::vec3 n = m > 0.0f ? v / m : glm::vec3(0.0f);

    PointerPlacement out;
    out.distance = m;
    const float near = i_Data.MinMaxDistance.x;
    const float far = i_Data.MinMaxDistance.y;
    // Equal ends leave no band: the scale steps from near to far at that distance.
    const float k = far > near ? std::clamp((m - near) / (far - near), 0.0f, 1.0f) : (m >= far ? 1.0f : 0.0f);
    // The lerp runs from y to x. With distances (100, 500), scales (0.5, 1) and m = 200, k is 0.25
    // and the scale is 1 - 0.5 * 0.25 = 0.875.
    out.scale = i_Data.MinMaxScale.y + (i_Data.MinMaxScale.x - i_Data.MinMaxScale.y) * k;
    out.rotation = engine::LookRotation(glm::vec3(0.0f, 0.0f, 1.0f), n);

    // Height sets the radius on both axes, so the path is not stretched on a wide screen.
    const float r = i_Data.CircleRadiusCoefHeight * i_ScreenSize.y;
    const float offset = i_Data.Offset;
    // min(max()) rather than std::clamp: a margin wider than half the screen must not be undefined.
    const auto clampX = [&](float x) { return std::min(std::max(x, offset), i_ScreenSize.x - offset); };
    const auto clampY = [&](float y) { return std::min(std::max(y, offset), i_ScreenSize.y - offset); };
    switch (i_Data.Mode)
    {
    case eMode::Circular:
        // Depth takes a share of the unit vector, so the arrow can sit closer in than r. For v =
        // (300, 0, 400), n.x is 0.6 and the arrow lies 0.6 r from the centre.
        out.position = {half.x + n.x * r, half.y + n.y * r, n.z * r};
        break;
    case eMode::CircularClamp:
        out.position = {clampX(half.x + n.x * r), clampY(half.y + n.y * r), 0.0f};
        break;
    case eMode::Quad:
        // Each axis is clamped on its own, so a bot beyond two edges lands in the corner. On a
        // 1920 x 1080 screen with offset 50, (2160, 540) becomes (1870, 540).
        out.position = {clampX(i_Screen.x), clampY(i_Screen.y), 0.0f};
        break;
    default:
        out.position = i_Screen;
        break;
    }
    return out;
}
