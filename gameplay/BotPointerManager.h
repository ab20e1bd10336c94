#pragma once
// Off-screen pointers: an arrow toward each of the nearest few bots that are out of view.
//
// Per level (Initialize): the previous level's pointers go back to the pool and GetPlayerNumber() - 1
// fresh ones are taken, parented under the manager (which sits on a screen-space canvas) and hidden;
// pointer j tracks bot j. Pointer index = bot id - 1.
//
// Refresh (UpdatePointers, every PointerData.UpdatePeriod seconds from the level): the level passes
// the living bots within MinMaxDistance.y of the player, nearest first. For each, with W x H the
// screen in pixels and s the main camera's screen point of the bot's centre (pixels, z = depth in
// world units):
//   v = (s.x - W/2, s.y - H/2, s.z),  n = v / |v|,  m = |v|
//   scale = lerp(MinMaxScale.y, MinMaxScale.x, clamp((m - MinMaxDistance.x) / (MinMaxDistance.y -
//           MinMaxDistance.x), 0, 1))        near bots get MinMaxScale.y, far ones MinMaxScale.x
// The pointer hides when the bot is on screen (0 < s.x < W and 0 < s.y < H, strictly, so a bot on
// the edge counts as off screen), is dead, when PointerNumber pointers are shown already in this
// refresh, when m >= MinMaxDistance.y, or before the level has started. Otherwise it shows, turns
// so that its up axis points along n (forward stays +Z), and is placed, with r =
// CircleRadiusCoefHeight x H and Offset a margin in pixels, by PointerData.Mode:
//   Circular       (W/2 + n.x r, H/2 + n.y r, n.z r)        on a circle around the screen centre
//   CircularClamp  (clamp(W/2 + n.x r, Offset, W - Offset), clamp(H/2 + n.y r, Offset, H - Offset), 0)
//   Quad           (clamp(s.x, Offset, W - Offset), clamp(s.y, Offset, H - Offset), 0)   on the border
//   other values   s
// The placed point is then kept inside the manager's own rectangle on screen (pixels), so the
// layout keeps pointers off the HUD's top band and inside the safe area; without a rectangle it stays
// as placed.
// Pointers of bots the level left out (dead, or too far in the world) hide. m mixes pixels with the
// depth; MinMaxDistance.y serves both as the level's world filter and as this screen limit.
//
// Level flags: the level-loaded event clears the started flag, the level-started event sets it.
//
// Lifetime: a scene singleton. The pointers belong to the pool, which takes them back on every game
// reset; the manager keeps checked references for the current level.

#include "core/Singleton.h"
#include "core/config/PlayerConfig.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <span>
#include <vector>

class Bot;
class BotPointer;

/// Where and how one pointer is drawn for a bot at screen point `s`: the values of one refresh.
struct PointerPlacement
{
    /// Screen pixels (origin bottom-left); z as the mode gives it.
    glm::vec3 position{0.0f};
    /// Up axis along the direction toward the bot, forward +Z.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Uniform local scale of the pointer from the distance band.
    float scale = 1.0f;
    /// |v|: pixels from the screen centre, mixed with the depth.
    float distance = 0.0f;
};

class BotPointerManager : public TavrinSDKSlim::Singleton<BotPointerManager>
{
  public:
    /// Returns the previous pointers to the pool, takes GetPlayerNumber() - 1 new ones (hidden, under
    /// this object) and gives pointer j bot j. Types the pool does not define give no pointers.
    void Initialize(std::span<const engine::Ref<Bot>> i_Bots);
    /// One refresh; `i_Bots` are the bots eligible in the world, nearest first (none entries skipped).
    void UpdatePointers(std::span<const engine::Ref<Bot>> i_Bots);
    /// Updates the pointer `i_PointerId` (= bot id - 1) for `i_Bot`; the count of pointers shown in
    /// this refresh is the manager's own, `i_Order` is not read. Ids without a pointer are ignored.
    void updatePointer(int i_Order, int i_PointerId, Bot& i_Bot);
    /// True when a screen point lies strictly inside the screen: 0 < x < W and 0 < y < H.
    static bool isInsideScreen(const glm::vec3& i_Position);

    /// The placement for a bot at screen point `i_Screen` on a `i_ScreenSize` screen (pixels).
    static PointerPlacement Place(const PointerData& i_Data, const glm::vec3& i_Screen,
                                  const glm::vec2& i_ScreenSize);

    /// The pointers of the current level; index = bot id - 1. Entries read as none once the pool
    /// has taken them back and they were destroyed.
    const std::vector<engine::Ref<BotPointer>>& Pointers() const { return m_Pointers; }
    bool IsLevelStarted() const { return m_IsLevelStarted; }
    /// Pointers shown in the current (or last) refresh.
    int Order() const { return m_Order; }

    void OnLevelLoaded() { m_IsLevelStarted = false; }
    void OnLevelStarted() { m_IsLevelStarted = true; }

    /// Subscribes OnLevelLoaded and OnLevelStarted to the game flow's events.
    void OnEnable() override;
    void OnDisable() override;

  private:
    /// The point clamped into this object's screen rectangle (unchanged without one).
    glm::vec3 KeepInArea(const glm::vec3& i_Position) const;
    std::vector<engine::Ref<BotPointer>> m_Pointers;
    /// Scratch of UpdatePointers: which pointers this refresh reached (kept to reuse its storage).
    std::vector<bool> m_Refreshed;
    bool m_IsLevelStarted = false;
    int m_Order = 0;
};
