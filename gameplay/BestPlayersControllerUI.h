#pragma once
// The leaderboard panel: the best entries of the score roster, best first, and an extra row for the
// player when the player is not among them.
//
// Refresh (updateAll), at every point scored, whenever the roster is rebuilt (level load, which
// follows every reset) and once whenever the panel is enabled:
//   1. the roster is ordered by Score, highest first; the order is stable, so ties keep roster order
//      (the player before the bots, bots by id);
//   2. row i of m_BestPlayers shows the i-th entry;
//   3. the m_Player row is active only when none of those entries is the player's, and it shows the
//      player's entry either way.
// A roster shorter than the rows is invalid data for a level; rows without an entry are left as they
// are, and before the first level (no roster yet) the refresh changes nothing.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

class BestPlayerUI;

class BestPlayersControllerUI : public engine::Component
{
  public:
    /// Refreshes every row from PlayerManager's roster (see above).
    void updateAll();

    /// The rows, best first, and the player's extra row.
    const std::vector<engine::Ref<BestPlayerUI>>& BestPlayers() const { return m_BestPlayers; }
    BestPlayerUI* PlayerRow() const { return m_Player.Get(); }

    /// Subscribes updateAll to PlayerManager::OnScoreAdd and OnRosterChanged, then refreshes once.
    void OnEnable() override;
    void OnDisable() override;

    /// Authored fields: "m_BestPlayers" (paths of the rows, best first), "m_Player" (path).
    void Reflect(engine::Reflector& r) override;

  private:
    std::vector<engine::Ref<BestPlayerUI>> m_BestPlayers;
    engine::Ref<BestPlayerUI> m_Player;
};
