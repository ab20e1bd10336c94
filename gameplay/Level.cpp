/*
 * Builds one arena when its object is enabled and keeps it supplied until it is disabled. Enabling
 * places the walls, then initialize checks the level data, creates the characters and energy items
 * at shuffled points, hands the roster on and starts two timers. After that the timers drive the
 * pointer refresh and the periodic spawn, while a collected item calls back through a shared
 * event. The item list ties these paths together: spawnEnergyAt adds to it, collection removes
 * from it, and OnDisable reads it to decide what goes back to the pool.
 */
#include "gameplay/Level.h"

#include "core/ExtensionMethods.h"
#include "core/GameConfig.h"
#include "core/PoolManager.h"
#include "engine/assets/Reflector.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialLibrary.h"
#include "gameplay/BotPointerManager.h"
#include "gameplay/PlayerManager.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

// ---------------------------------------------------------------------------------------------
// Calls into the score keeper and the pointer manager.
// ---------------------------------------------------------------------------------------------
namespace
{
/// BotPointerManager.Initialize(bots).
void initializeBotPointers(const std::vector<engine::Ref<Bot>>& i_Bots)
{
    BotPointerManager::Instance().Initialize(i_Bots);
}

/// BotPointerManager.UpdatePointers(bots).
void updateBotPointers(const std::vector<engine::Ref<Bot>>& i_Bots)
{
    BotPointerManager::Instance().UpdatePointers(i_Bots);
}

/// PlayerManager.Initialize(bots, player).
void initializeRoster(const std::vector<engine::Ref<Bot>>& i_Bots, Player& i_Player)
{
    PlayerManager::Instance().Initialize(i_Bots, i_Player);
}
} // namespace

namespace
{
// SetRefs looks the walls up by these exact names, so renaming the objects in a level means
// changing them here too.
constexpr std::string_view k_RightWallName = "Right Invisible Wall";
constexpr std::string_view k_LeftWallName = "Left Invisible Wall";
/// Seconds; a repeating timer never runs faster, so a zero period cannot spin within one frame.
constexpr float k_ShortestPeriod = 0.001f;

/// Character.Center's world position; the root's while a character has no centre object.
glm::vec3 centreOf(const Character& i_Character)
{
    const engine::GameObject* centre = i_Character.Center();
    return (centre ? centre->GetTransform() : i_Character.GetTransform()).Position();
}

/// A uniformly random ordering of 0 .. count-1 (the game-wide random source).
std::vector<int> shuffledIndices(std::size_t i_Count)
{
    std::vector<int> order(i_Count);
    // Each index is present once before the shuffle, so the result is a permutation: a count of 3
    // starts as 0, 1, 2 and may end as 2, 0, 1.
    std::iota(order.begin(), order.end(), 0);
    TavrinSDKSlim::ExtensionMethods::Shuffle(order);
    return order;
}

void collectSpawnPoints(const engine::Ref<engine::GameObject>& i_Parent,
                        std::vector<engine::Ref<SpawnPoint>>& o_Points)
{
    // Clearing first lets SetRefs run again without duplicating points; a missing parent leaves
    // the list empty.
    o_Points.clear();
    if (!i_Parent) return;
    for (SpawnPoint* point : i_Parent->GetComponentsInChildren<SpawnPoint>(true))
        o_Points.emplace_back(point);
}
} // namespace

// =============================================================================================
// [Level]
// =============================================================================================

void Level::OnEnable()
{
    placeWalls();
    initialize();
    // Subscribing comes last, so a collection reaches the handler only after initialize has
    // returned.
    EnergyItem::OnCollect.Add(this, [this](EnergyItem& i_Item) { collectEnergyPoint(i_Item); });
}

void Level::OnDisable()
{
    if (TavrinSDKSlim::PoolManager::IsInstanceNull()) return;
    TavrinSDKSlim::PoolManager& pool = TavrinSDKSlim::PoolManager::Instance();
    // An item still in the list but no longer under this level was taken back by the game reset and
    // may already serve the next level, whose object comes up before this one goes: it is not ours
    // to return.
    for (const engine::Ref<EnergyItem>& item : m_EnergyItems)
        if (EnergyItem* live = item.Get(); live && live->GetGameObject().IsChildOf(GetGameObject()))
            pool.Queue(TavrinSDKSlim::ePoolType::Energy, live->GetGameObject());
    // The handler captured this level, and the event is shared by all energy items, so it is
    // removed by the key it was added with.
    EnergyItem::OnCollect.Remove(this);
}

// The interval comes before the callback, so the first call happens one full period after the
// start, not at once. A period of 0 is raised to 0.001 s, while 0.5 stays 0.5.
engine::Tween Level::repeatingCall(float i_Seconds, std::function<void()> i_Call)
{
    // A delayed call that loops calls back only when it ends, which an endless one never does; a
    // looping sequence fires its timeline callback at the end of every pass.
    return engine::Tweens()
        .Sequence()
        .AppendInterval(std::max(i_Seconds, k_ShortestPeriod))
        .AppendCallback(std::move(i_Call))
        .SetLoops(engine::k_InfiniteLoops)
        .SetUpdate(true)
        .SetTarget(engine::ObjectRef(&GetGameObject()));
}

void Level::placeWalls()
{
    engine::Collider* right = m_RightInvisibleWall.Get();
    if (!right) return;
    engine::Transform& rightTransform = right->GetTransform();
    const float width = rightTransform.LocalScale().x;
    // Half the width is added so that a collider one unit wide before scaling has its inner face
    // at the offset: offset 0.5 and width 2 give d = 1.5, and the right wall spans x from 0.5 to
    // 2.5.
    const float d = GameConfig::Get().GamePlay.Level.InvisibleWallsOffset + 0.5f * width;
    rightTransform.SetPosition({d, 0.0f, 0.0f});
    if (engine::Collider* left = m_LeftInvisibleWall.Get())
    {
        engine::Transform& leftTransform = left->GetTransform();
        glm::vec3 scale = leftTransform.LocalScale();
        // The left wall takes over the right one's thickness because d was worked out from it;
        // with its own width its inner face would not mirror the right one.
        scale.x = width;
        leftTransform.SetLocalScale(scale);
        leftTransform.SetPosition({-d, 0.0f, 0.0f});
    }
}

std::optional<engine::Component::FieldProblem> Level::CheckLoadedFields() const
{
    const std::pair<const char*, const std::vector<engine::Ref<SpawnPoint>>*> lists[] = {
        {"m_PlayerSpawnPoints", &m_PlayerSpawnPoints}, {"m_EnergySpawnPoints", &m_EnergySpawnPoints}};
    // Stops at the first empty entry and names it by list and index, such as
    // "m_EnergySpawnPoints/3". An empty list passes here; initialize compares the list sizes with
    // the counts it needs.
    for (const auto& [name, list] : lists)
        for (std::size_t i = 0; i < list->size(); ++i)
            if (!(*list)[i])
                return FieldProblem{std::string(name) + "/" + std::to_string(i),
                                    "is empty: every entry must name an object with a SpawnPoint"};
    return std::nullopt;
}

void Level::reserveFallApartEnergy(int i_Characters)
{
    // Every character but the last may die and fall apart into energy items, in bursts during the
    // fight: the pool builds them now, while the level loads, instead of then.
    if (TavrinSDKSlim::PoolManager::IsInstanceNull()) return;
    const TavrinSDKSlim::Pair& number = GameConfig::Get().Player.Fight.FallApartNumber;
    // The larger bound is used whichever way round the pair is authored. With bounds 3 and 5 and
    // four characters, 5 items for each of 3 deaths reserve 15.
    const float most = std::max(number.x, number.y);
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // numbers. Infinity is refused as well, since converting such values to an integer is
    // undefined.
    if (!(most > 0.0f) || !std::isfinite(most)) return;
    // Rounds up, so 4.5 counts as 5, and caps the reserve at 64 items per death however large the
    // configured number is.
    const std::size_t perDeath = static_cast<std::size_t>(std::min(std::ceil(most), 64.0f));
    TavrinSDKSlim::PoolManager::Instance().Reserve(TavrinSDKSlim::ePoolType::Energy,
                                                   perDeath * static_cast<std::size_t>(std::max(0, i_Characters - 1)));
}

void Level::initialize()
{
    const GameConfig& config = GameConfig::Get();
    // Both counts are read once into locals, so the numbers checked against the spawn lists are
    // the same numbers built below.
    const int playerCount = config.Levels.GetPlayerNumber();
    const int energyCount = config.Player.Energy.GetEnergyInitialNumber();
    // Too few spawn points or a missing template is broken level data: say so, and build nothing
    // rather than half a roster.
    const bool enoughPlayers =
        playerCount >= 1 && static_cast<std::size_t>(playerCount) <= m_PlayerSpawnPoints.size();
    // The sign is tested before the cast: a negative count would turn into a huge unsigned value.
    // Zero energy items is valid, whereas at least one character is required because index 0 is
    // the player.
    const bool enoughEnergy =
        energyCount >= 0 && static_cast<std::size_t>(energyCount) <= m_EnergySpawnPoints.size();
    // The bot template is demanded only when there is a bot to create; a level with one character
    // does without it.
    if (!enoughPlayers || !enoughEnergy || !m_PlayerTemplate || (playerCount > 1 && !m_BotTemplate))
    {
        engine::Log::Error(
            "level \"" + GetGameObject().Name() + "\": " + std::to_string(playerCount) + " characters and " +
            std::to_string(energyCount) +
            " initial energy items need the player and bot templates and as many spawn points; it has " +
            std::to_string(m_PlayerSpawnPoints.size()) + " player and " +
            std::to_string(m_EnergySpawnPoints.size()) + " energy spawn points");
        return;
    }

    // Two independent permutations; the stored lists keep their authored order for the periodic spawn.
    const std::vector<int> playerOrder = shuffledIndices(m_PlayerSpawnPoints.size());
    // The loops below take the first entries of each permutation, so no point is used twice and
    // each one can be chosen. With player order 3, 0, 2, 1 and two characters, the player stands
    // at point 3 and bot 1 at point 0.
    const std::vector<int> energyOrder = shuffledIndices(m_EnergySpawnPoints.size());

    // Sized up front so that the bot with id i can be stored at index i - 1; PointerTargets relies
    // on this when it breaks ties by index.
    m_Bots.assign(static_cast<std::size_t>(playerCount - 1), engine::Ref<Bot>());
    m_EnergyItems.clear();

    engine::GameObject* playersParent = m_PlayersParent.Get();
    for (int i = 0; i < playerCount; ++i)
    {
        // Dereferenced without a test: the size check above does not look at single entries, so
        // this relies on the lists having no empty ones, which is what CheckLoadedFields examines.
        SpawnPoint& point =
            *m_PlayerSpawnPoints[static_cast<std::size_t>(playerOrder[static_cast<std::size_t>(i)])];
        const glm::vec3 at = point.GetTransform().Position();
        if (i == 0)
        {
            // The type is written ::Player in this class because the member function Player()
            // hides the plain name.
            engine::GameObject& object = engine::Instantiate(*m_PlayerTemplate);
            ::Player* player = object.GetComponent<::Player>();
            if (!player) return reportMissingCharacter(object, "player");
            object.GetTransform().SetPosition(at);
            point.Spawn(&object);
            m_Player = player;
            object.SetParent(playersParent, true);
            // For the player and the bots alike, Initialize comes last, when the character already
            // stands at its point under its parent.
            player->Initialize(0);
        }
        else
        {
            engine::GameObject& object = engine::Instantiate(*m_BotTemplate);
            Bot* bot = object.GetComponent<Bot>();
            if (!bot) return reportMissingCharacter(object, "bot");
            object.SetParent(playersParent, true);
            object.GetTransform().SetPosition(at);
            point.Spawn(&object);
            bot->Initialize(i);
            m_Bots[static_cast<std::size_t>(i - 1)] = bot;
        }
    }

    for (int k = 0; k < energyCount; ++k)
        spawnEnergyPoint(energyOrder[static_cast<std::size_t>(k)]);
    reserveFallApartEnergy(playerCount);

    // The hand-over has to follow the character loop: it passes the filled bot list and
    // dereferences m_Player, which is set there.
    initializeBotPointers(m_Bots);
    initializeRoster(m_Bots, *m_Player);

    // Both timers run on real time and belong to the level object, so a destroyed level takes them
    // along even if nothing killed them first.
    m_UpdatePointersTween.Kill();
    // The period is read here and fixed for the life of the timer; a later change of the
    // configuration takes effect only when initialize runs again.
    m_UpdatePointersTween =
        repeatingCall(config.Player.Customization.Pointer.UpdatePeriod, [this] { updatePointers(); });
    m_SpawnEnergyItemsTween.Kill();
    m_SpawnEnergyItemsTween =
        repeatingCall(config.Player.Energy.GetEnergySpawnPeriod(), [this] { spawnEnergyPoint(-1); });

    const VisualsData& palette = config.Player.Customization.GetPlayerVisuals(0);
    // The materials and the background are optional; a level without one of them skips that tint.
    if (m_EnergyItemMaterial) m_EnergyItemMaterial->SetColor(engine::Material::k_Color, palette.PlayerColor);
    if (m_BordersMaterial) m_BordersMaterial->SetColor(engine::Material::k_Color, palette.BordersColor);
    if (engine::SpriteRenderer* background = m_BackgroundRenderer.Get())
        background->SetColor(palette.CellsColor);
}

void Level::reportMissingCharacter(engine::GameObject& io_Copy, const char* i_Kind)
{
    engine::Log::Error("level \"" + GetGameObject().Name() + "\": the " + i_Kind + " template \"" +
                       io_Copy.Name() + "\" has no " + i_Kind + " component on its root");
    // The copy is destroyed last because the message above still reads its name.
    io_Copy.GetScene().Destroy(io_Copy);
}

void Level::spawnEnergyPoint(int i_Id)
{
    SpawnPoint* point = nullptr;
    // An explicit index skips the free and distance tests, as the initial layout has already
    // chosen distinct points. An index past the end makes at() throw instead of reading outside
    // the list.
    if (i_Id >= 0)
        point = m_EnergySpawnPoints.at(static_cast<std::size_t>(i_Id)).Get();
    else
    {
        const float radius = GameConfig::Get().Player.Energy.BlockSpawnRadius;
        const ::Player* player = m_Player.Get();
        const glm::vec3 centre = player ? centreOf(*player) : glm::vec3(0.0f);
        for (const engine::Ref<SpawnPoint>& candidate : m_EnergySpawnPoints)
        {
            SpawnPoint* live = candidate.Get();
            // With a radius of 5, a free point 5 units from the player is passed over and one at
            // 5.1 is taken. Without a player the distance test drops out and the first free point
            // wins.
            if (!live || !live->IsFree()) continue;
            // Strictly farther: a point exactly at the radius is too close to the player.
            if (player && glm::distance(live->GetTransform().Position(), centre) <= radius) continue;
            point = live;
            break;
        }
    }
    if (point) spawnEnergyAt(*point);
}

void Level::spawnEnergyAt(SpawnPoint& io_Point)
{
    engine::GameObject* object =
        TavrinSDKSlim::PoolManager::Instance().Dequeue(TavrinSDKSlim::ePoolType::Energy);
    EnergyItem* item = object ? object->GetComponent<EnergyItem>() : nullptr;
    // Leaving here keeps the spawn point and the item list untouched, so the point is not taken by
    // an item that does not exist.
    if (!item)
    {
        engine::Log::Error("level: the Energy pool hands out no energy item; check the pool definitions");
        return;
    }
    object->SetParent(m_EnergyParent.Get(), true);
    object->GetTransform().SetPosition(io_Point.GetTransform().Position());
    // The point and the item are each told about the other, after the item has been parented and
    // moved; only then does it enter the level's list.
    io_Point.Spawn(object);
    item->Spawn(&io_Point);
    m_EnergyItems.emplace_back(item);
}

void Level::collectEnergyPoint(EnergyItem& i_Item)
{
    // A scattered item is not in the list, so this call changes nothing for it and the player's
    // display is still refreshed.
    removeEnergyPoint(i_Item);
    if (::Player* player = m_Player.Get()) player->SetAreaEnergy();
}

void Level::removeEnergyPoint(EnergyItem& i_Item)
{
    // Matches by address, so references that no longer resolve are passed over. Erasing one entry
    // keeps the others in spawn order.
    auto it = std::find_if(m_EnergyItems.begin(), m_EnergyItems.end(),
                           [&](const engine::Ref<EnergyItem>& r) { return r.Get() == &i_Item; });
    if (it != m_EnergyItems.end()) m_EnergyItems.erase(it);
}

void Level::updatePointers()
{
    updateBotPointers(PointerTargets());
}

const std::vector<engine::Ref<Bot>>& Level::PointerTargets() const
{
    // Both buffers keep their capacity: the refresh runs every few frames for the whole fight.
    m_PointerTargets.clear();
    m_PointerScratch.clear();
    const ::Player* player = m_Player.Get();
    if (!player) return m_PointerTargets;
    const float maxDistance = GameConfig::Get().Player.Customization.Pointer.MinMaxDistance.y;
    const glm::vec3 root = player->GetTransform().Position();
    const glm::vec3 centre = centreOf(*player);

    for (std::size_t i = 0; i < m_Bots.size(); ++i)
    {
        const Bot* bot = m_Bots[i].Get();
        // Bot entries that no longer resolve are skipped as well as dead ones.
        if (!bot || bot->IsDead) continue;
        const glm::vec3 position = bot->GetTransform().Position();
        // A bot exactly at the limit is left out. This test measures root to root, while the sort
        // key below starts from the player's centre, so the two distances can differ for the same
        // bot.
        if (glm::distance(position, root) >= maxDistance) continue;
        m_PointerScratch.push_back({glm::distance(centre, position), i});
    }
    // Bots at equal distances keep their id order; std::sort with the index as tie-break is as
    // stable as stable_sort without its temporary buffer.
    std::sort(m_PointerScratch.begin(), m_PointerScratch.end(), [](const PointerEntry& a, const PointerEntry& b) {
        // Bots 0, 1 and 2 at distances 7, 4 and 4 come out as 1, 2, 0.
        return a.distance < b.distance || (a.distance == b.distance && a.bot < b.bot);
    });
    for (const PointerEntry& e : m_PointerScratch)
        m_PointerTargets.push_back(m_Bots[e.bot]);
    return m_PointerTargets;
}

// =============================================================================================
// [Authoring]
// =============================================================================================

void Level::SetRefs()
{
    using TavrinSDKSlim::ExtensionMethods;
    const engine::GameObject& root = GetGameObject();
    m_RightInvisibleWall = ExtensionMethods::FindDeepChild<engine::Collider>(root, k_RightWallName);
    m_LeftInvisibleWall = ExtensionMethods::FindDeepChild<engine::Collider>(root, k_LeftWallName);
    // The two parents are not searched for by name: they must already be assigned, or the matching
    // list ends up empty.
    collectSpawnPoints(m_PlayerSpawnPointsParent, m_PlayerSpawnPoints);
    collectSpawnPoints(m_EnergySpawnPointsParent, m_EnergySpawnPoints);
}

void Level::Reflect(engine::Reflector& r)
{
    // Only authored fields are listed. The characters, item list and timers are left out because
    // initialize creates them anew. CheckLoadedFields reports problems under the same list names,
    // so keep the two in step.
    r.Field("m_RightInvisibleWall", m_RightInvisibleWall);
    r.Field("m_LeftInvisibleWall", m_LeftInvisibleWall);
    r.Field("m_PlayerSpawnPointsParent", m_PlayerSpawnPointsParent);
    r.Field("m_PlayerSpawnPoints", m_PlayerSpawnPoints);
    r.Field("m_EnergySpawnPointsParent", m_EnergySpawnPointsParent);
    r.Field("m_EnergySpawnPoints", m_EnergySpawnPoints);
    r.Field("m_PlayersParent", m_PlayersParent);
    r.Field("m_EnergyParent", m_EnergyParent);
    r.Field("m_BotTemplate", m_BotTemplate);
    r.Field("m_PlayerTemplate", m_PlayerTemplate);
    engine::ReflectMaterial(r, "m_BordersMaterial", m_BordersMaterial);
    engine::ReflectMaterial(r, "m_EnergyItemMaterial", m_EnergyItemMaterial);
    r.Field("m_BackgroundRenderer", m_BackgroundRenderer);
}
