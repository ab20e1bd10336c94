/*
 * Redraws the leaderboard from PlayerManager's roster when the panel is enabled and whenever a
 * score or the roster changes. It sorts pointers to the entries, hands them to the rows in order,
 * and shows the extra player row if the player got no place. The pointers live only for one
 * refresh.
 */
#include "gameplay/BestPlayersControllerUI.h"

#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"
#include "gameplay/PlayerManager.h"
#include "gameplay/BestPlayerUI.h"

#include <algorithm>

void BestPlayersControllerUI::updateAll()
{
    const PlayerManager& scores = PlayerManager::Instance();
    const PlayerData* mine = scores.MyPlayerData();
    if (!mine) return; // no level yet

    // Order views of the entries: the roster itself stays indexed by character id.
    std::vector<const PlayerData*> order;
    order.reserve(scores.PlayerData.size());
    for (const PlayerData& entry : scores.PlayerData)
        order.push_back(&entry);
    // Scores 3, 5, 5 for ids 0, 1, 2 give the order 1, 2, 0. With two rows the player is left out,
    // so the extra row appears.
    std::stable_sort(order.begin(), order.end(),
                     [](const PlayerData* a, const PlayerData* b) { return a->Score > b->Score; });

    bool isPlayerShown = false;
    for (std::size_t i = 0; i < m_BestPlayers.size() && i < order.size(); ++i)
    {
        if (BestPlayerUI* row = m_BestPlayers[i].Get()) row->Set(*order[i]);
        // Id 0 is the player. The check stands outside the row test, so the player's place counts
        // even if that row's reference is empty.
        if (order[i]->Id == 0) isPlayerShown = true;
    }

    if (BestPlayerUI* row = m_Player.Get())
    {
        row->GetGameObject().SetActive(!isPlayerShown);
        row->Set(*mine);
    }
}

void BestPlayersControllerUI::OnEnable()
{
    PlayerManager::OnScoreAdd.Add(this, [this] { updateAll(); });
    PlayerManager::OnRosterChanged.Add(this, [this] { updateAll(); });
    updateAll();
}

void BestPlayersControllerUI::OnDisable()
{
    PlayerManager::OnScoreAdd.Remove(this);
    PlayerManager::OnRosterChanged.Remove(this);
}

void BestPlayersControllerUI::Reflect(engine::Reflector& r)
{
    r.Field("m_BestPlayers", m_BestPlayers);
    r.Field("m_Player", m_Player);
}
