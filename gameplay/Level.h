#pragma once
// The level: one arena, the component on the root of a level template.
//
// The game flow instantiates the current level's template at every level load and destroys the
// previous level object. As soon as the new level object is enabled the level
//   1. places its two invisible side walls at x = +d and x = -d, which keep the soft bodies in the
//      Y-Z plane (d = GamePlay.Level.InvisibleWallsOffset + half the right wall's x scale);
//   2. creates the player (id 0) and the bots (ids 1 .. n-1) at shuffled player spawn points,
//      n = Levels.GetPlayerNumber(), and lays out Player.Energy.GetEnergyInitialNumber() energy
//      items at shuffled energy spawn points;
//   3. hands the roster to the score keeper and the pointer manager;
//   4. starts two repeating timers on real time: the pointer refresh every
//      Customization.Pointer.UpdatePeriod seconds, and the periodic energy spawn every p seconds,
//      p drawn once per level from Player.Energy.GetEnergySpawnPeriod();
//   5. tints the shared borders and energy-item materials and the background with the player's
//      palette (Customization.PlayerVisuals[0]).
// While it lives it keeps the list of the energy items it spawned and not yet collected; when it is
// disabled it returns those to the pool. Items scattered by dead characters are not in that list:
// the pool takes them back on the game reset.
//
// Ownership: the game flow owns the level object; the level object owns the characters (under
// m_PlayersParent). Energy items belong to the pool even while parented under m_EnergyParent, so
// they must go back to the pool before the level object is destroyed (the engine destroys children
// before their parent's disable hook runs): the game reset that precedes every level load does that,
// and a level that is only deactivated returns its own through its disable hook.
//
// Sections: [Level] [Authoring] [State]

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "gameplay/Bot.h"
#include "gameplay/EnergyItem.h"
#include "gameplay/Player.h"
#include "gameplay/SpawnPoint.h"

#include <functional>
#include <vector>

class Level : public engine::Component
{
  public:
    // =========================================================================================
    // [Level]
    // =========================================================================================

    /// Places the walls, builds the level (initialize) and starts listening to EnergyItem::OnCollect.
    void OnEnable() override;
    /// Returns the level's uncollected energy items that are still under it to the pool (one the game
    /// reset took back may already serve the next level) and stops listening; does nothing at all when
    /// there is no pool manager (the application is shutting down).
    void OnDisable() override;

    /// Builds the level: characters, initial energy items, roster hand-over, both timers (replacing
    /// any this level object started before) and the palette colours. The spawn lists must hold at
    /// least GetPlayerNumber() player points and GetEnergyInitialNumber() energy points, and the
    /// templates' roots must carry Player and Bot; broken data is logged and nothing is built.
    void initialize();
    /// `i_Id` >= 0: spawns an energy item at m_EnergySpawnPoints[i_Id]. -1: the periodic spawn, at
    /// the first free point (in stored order) farther than EnergyData.BlockSpawnRadius from the
    /// player's centre; nothing when there is none.
    void spawnEnergyPoint(int i_Id);
    /// The OnCollect handler: forgets the item if the level spawned it, then refreshes the player's
    /// energy area (for every collected item, scattered ones included).
    void collectEnergyPoint(EnergyItem& i_Item);
    /// Forgets the item if it is in the level's list.
    void removeEnergyPoint(EnergyItem& i_Item);
    /// The pointer refresh tick: the living bots nearer to the player than
    /// Customization.Pointer.MinMaxDistance.y, nearest first (ties in id order), go to the pointer
    /// manager.
    void updatePointers();
    /// What the pointer refresh hands on: the living bots whose root is nearer to the player's root
    /// than Customization.Pointer.MinMaxDistance.y (world units), ordered by distance from the player's
    /// centre to their root, ties in id order. Empty without a player. The list is the level's own
    /// buffer, valid until the next call (so the refresh allocates nothing once it has grown).
    const std::vector<engine::Ref<Bot>>& PointerTargets() const;

    /// The player's character (id 0), or nullptr before initialize.
    ::Player* Player() const { return m_Player.Get(); }
    /// The bots, index = character id - 1.
    const std::vector<engine::Ref<Bot>>& Bots() const { return m_Bots; }
    const std::vector<engine::Ref<SpawnPoint>>& PlayerSpawnPoints() const { return m_PlayerSpawnPoints; }
    const std::vector<engine::Ref<SpawnPoint>>& EnergySpawnPoints() const { return m_EnergySpawnPoints; }
    /// The energy items the level spawned and that are not collected yet, in spawn order.
    const std::vector<engine::Ref<EnergyItem>>& EnergyItems() const { return m_EnergyItems; }
    /// The repeating timers (inactive handles before initialize); a timer's Duration(false) is its
    /// period in seconds of real time.
    const engine::Tween& UpdatePointersTween() const { return m_UpdatePointersTween; }
    const engine::Tween& SpawnEnergyItemsTween() const { return m_SpawnEnergyItemsTween; }

    // =========================================================================================
    // [Authoring]
    // =========================================================================================

    /// Fills the walls from the descendants named "Right Invisible Wall" and "Left Invisible Wall"
    /// (deep search) and each spawn list from every SpawnPoint under its parent, in hierarchy order,
    /// inactive ones included.
    void SetRefs();

    /// Authored fields, by their member names: the walls, the two spawn-point parents and lists, the
    /// characters' and the energy items' parents, the bot and player templates, the two materials
    /// and the background renderer.
    void Reflect(engine::Reflector& r) override;
    /// Every spawn point listed must be there: an empty entry would be stood on at level start.
    std::optional<FieldProblem> CheckLoadedFields() const override;

  private:
    void placeWalls();
    /// Calls `i_Call` every `i_Seconds` of real time, for ever, as a tween owned by the level object.
    engine::Tween repeatingCall(float i_Seconds, std::function<void()> i_Call);
    void spawnEnergyAt(SpawnPoint& io_Point);
    /// Has the energy pool build, up front, the items the level's deaths can drop.
    void reserveFallApartEnergy(int i_Characters);
    /// Broken level data: a character template without its component. Logs it and drops the copy.
    void reportMissingCharacter(engine::GameObject& io_Copy, const char* i_Kind);

    // =========================================================================================
    // [State]
    // =========================================================================================

    engine::Ref<engine::Collider> m_RightInvisibleWall;
    engine::Ref<engine::Collider> m_LeftInvisibleWall;
    engine::Ref<engine::GameObject> m_PlayerSpawnPointsParent;
    std::vector<engine::Ref<SpawnPoint>> m_PlayerSpawnPoints;
    engine::Ref<engine::GameObject> m_EnergySpawnPointsParent;
    std::vector<engine::Ref<SpawnPoint>> m_EnergySpawnPoints;
    engine::Ref<engine::GameObject> m_PlayersParent;
    engine::Ref<engine::GameObject> m_EnergyParent;
    /// Templates whose roots carry the Bot and the Player components.
    engine::TemplateRef m_BotTemplate;
    engine::TemplateRef m_PlayerTemplate;
    std::vector<engine::Ref<Bot>> m_Bots;
    struct PointerEntry
    {
        float distance;
        std::size_t bot; ///< index into m_Bots
    };
    mutable std::vector<PointerEntry> m_PointerScratch;     ///< PointerTargets' working buffer
    mutable std::vector<engine::Ref<Bot>> m_PointerTargets; ///< what PointerTargets returns
    std::vector<engine::Ref<EnergyItem>> m_EnergyItems;
    engine::Ref<::Player> m_Player;
    /// Shared with every border and every energy item that names the same material asset.
    engine::MaterialPtr m_BordersMaterial;
    engine::MaterialPtr m_EnergyItemMaterial;
    engine::Ref<engine::SpriteRenderer> m_BackgroundRenderer;
    engine::Tween m_UpdatePointersTween;
    engine::Tween m_SpawnEnergyItemsTween;
};
