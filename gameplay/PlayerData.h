#pragma once
// One entry of the score roster: who a character is on the leaderboard and how many kills it has.
//
// The roster (PlayerManager) holds one entry per character of the current level, indexed by the
// character id (0 the player, 1 .. n - 1 the bots). Entries are plain values, rebuilt at every level
// load; the leaderboard reads them and never keeps them.

#include "core/config/PlayerConfig.h"

#include <string>

struct PlayerData
{
    /// The character id: 0 for the player, 1 .. n - 1 for the bots.
    int Id = 0;
    /// Kills in the current level; starts at 0 and only grows.
    int Score = 0;
    /// The name the leaderboard shows ("Player" for the player, a nickname for a bot).
    std::string Name;
    /// The two-letter country code of the nickname's group ("DE"). Carried with the entry; the
    /// leaderboard rows do not show it.
    std::string Flag;
    /// The character's colour set; the rows use its TextColor and PanelColor.
    ::VisualsData VisualsData;

    /// Sets Score to 0.
    void Initialize() { Score = 0; }
};
