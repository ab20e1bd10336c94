#pragma once
// The object pool: recycles frequently spawned objects per pool type.
//
// Sections: [Types] [Manager]
//
// Objects are copies of templates, made up front (InitialQuantity passes) or on demand. A handed-out
// object is active and wherever its user puts it; a returned one is inactive, at the origin, under the
// holder object of its type. The hierarchy under the manager is:
//
//   <manager object>
//     Pool Holder                   PoolHolder
//       Energy                      PoolHolderType[Energy]
//         Energy Pool 0             pre-built copies, named after the pass that made them
//         Energy Pool               copies made on demand and every returned object
//       BotPointer ...
//
// The pool owns every pooled object: it takes all of them back on each game reset (OnGameReset), and
// a user that parents one under an object of its own must return it before destroying that parent.
// A pool built ahead (the hierarchy stored in the manager's template) is reused at start when it has
// one type holder per definition; otherwise it is torn down and built anew. The lists are not stored:
// they are read back from the hierarchy at start.
//
// Template fields: "PoolItemsDefinition" (pool type name -> PoolConfig, in authored order) and
// "PoolHolder" (path to the "Pool Holder" object, when the pool is built ahead). A PoolConfig reads
// {"UseList": false, "Template": "items/EnergyItem.json", "TemplateList": [...], "InitialQuantity": 10}.

#include "core/EnumMap.h"
#include "core/ExecutionOrder.h"
#include "core/Singleton.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace TavrinSDKSlim
{

// ---------------------------------------------------------------------------------------------
// [Types]
// ---------------------------------------------------------------------------------------------

/// The pooled kinds. The game requests Energy and BotPointer (arena) and the three UI kinds (HUD).
enum class ePoolType : int
{
    CoinUI = 0,
    CollectableUI = 1,
    CollectableEarnMessage = 2,
    Bot = 3,
    Player = 4,
    Energy = 5,
    BotPointer = 6,
};
// Authored data and saved pools name these numbers.
static_assert(static_cast<int>(ePoolType::CoinUI) == 0 && static_cast<int>(ePoolType::CollectableUI) == 1 &&
              static_cast<int>(ePoolType::CollectableEarnMessage) == 2 && static_cast<int>(ePoolType::Bot) == 3 &&
              static_cast<int>(ePoolType::Player) == 4 && static_cast<int>(ePoolType::Energy) == 5 &&
              static_cast<int>(ePoolType::BotPointer) == 6);

} // namespace TavrinSDKSlim

ENGINE_ENUM_NAMES(TavrinSDKSlim::ePoolType, {TavrinSDKSlim::ePoolType::CoinUI, "CoinUI"},
                  {TavrinSDKSlim::ePoolType::CollectableUI, "CollectableUI"},
                  {TavrinSDKSlim::ePoolType::CollectableEarnMessage, "CollectableEarnMessage"},
                  {TavrinSDKSlim::ePoolType::Bot, "Bot"}, {TavrinSDKSlim::ePoolType::Player, "Player"},
                  {TavrinSDKSlim::ePoolType::Energy, "Energy"},
                  {TavrinSDKSlim::ePoolType::BotPointer, "BotPointer"});

namespace TavrinSDKSlim
{

/// The enumerator's name ("Energy"), which also names the type's holder and its objects.
std::string_view PoolTypeName(ePoolType i_Type);

/// The authored definition of one pool type.
struct PoolConfig
{
    /// Pick templates and recycled objects at random, from TemplateList.
    bool UseList = false;
    /// The single template (without UseList).
    engine::TemplateRef Template;
    /// The templates (with UseList); entries may be none and are then skipped when pre-building.
    std::vector<engine::TemplateRef> TemplateList;
    /// Passes of pre-creation: each makes one copy of Template, or of every listed template.
    int InitialQuantity = 0;

    void Reflect(engine::Reflector& r);
};

// ---------------------------------------------------------------------------------------------
// [Manager]
// ---------------------------------------------------------------------------------------------

class PoolManager;

class PoolManagerBase : public Singleton<PoolManager>
{
    ENGINE_EXECUTION_ORDER(eExecutionOrder::PoolManager)

  public:
    using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

    /// Authored definitions; iteration follows the authored order.
    EnumMap<ePoolType, PoolConfig> PoolItemsDefinition;
    /// Objects handed out and not yet returned, per type, in hand-out order.
    EnumMap<ePoolType, ObjectList> ActiveObjects;
    /// Inactive objects ready to hand out, per type; the last one is the most recently returned.
    EnumMap<ePoolType, ObjectList> AvailableObjects;
    /// The object named "Pool Holder" under the manager.
    engine::Ref<engine::GameObject> PoolHolder;
    /// One holder object per type, named after the type.
    EnumMap<ePoolType, engine::Ref<engine::GameObject>> PoolHolderType;

    /// Hands out one object of the type, active (its enable hooks have run on return). nullptr when the
    /// type has neither an available object nor a template. The pool keeps track of it until Queue.
    engine::GameObject* Dequeue(ePoolType i_type);
    /// The same, placed at a world position before it is activated.
    engine::GameObject* Dequeue(ePoolType i_type, const glm::vec3& i_Position);
    /// Builds inactive copies until the type has at least `i_Count` objects available, with their
    /// physics prepared (PhysicsWorld::Prepare), so that a burst of hand-outs later (a crowd falling
    /// apart into energy) builds and allocates nothing. Does nothing for a type without a definition.
    void Reserve(ePoolType i_Type, std::size_t i_Count);
    /// Takes an object back: inactive (its disable hooks have run on return), under the type's holder,
    /// at the origin. Returning an object twice, or one never handed out, keeps a single entry.
    void Queue(ePoolType i_Type, engine::GameObject& i_Object);

    /// Builds or reuses the pool (see the file comment).
    void OnAwakeEvent() override;
    void Start() override {}
    /// Stops listening to game resets.
    void OnDisable() override;
    /// Listens to game resets while enabled.
    void OnEnable() override;
    /// Takes every handed-out object back, last handed out first within each type.
    virtual void OnCoreLoop_Reset();

    // -- building ---------------------------------------------------------------------------------
    /// RemoveTransforms, then CreateTransforms.
    void Prebake();
    /// Destroys every child of the manager at once, last child first, then ClearLists.
    void RemoveTransforms();
    /// Creates the holders and the pre-built copies from the definitions.
    void CreateTransforms();
    /// ClearLists, then RebuildLists: adopts a hierarchy that already exists.
    void CreateFromExistingTransforms();
    /// Empties ActiveObjects, AvailableObjects and PoolHolderType.
    void ClearLists();
    /// Reads the holders and their objects back from the hierarchy under the manager.
    void RebuildLists();
    /// Takes an available object (or makes one) and records it as handed out, without activating it.
    engine::GameObject* DequeueObject(ePoolType i_type);

    void Reflect(engine::Reflector& r) override;

    /// Reads pool definitions kept in a file of their own (a JSON object keyed by pool type name, e.g.
    /// "config/Pools.json"), loading the templates it names through TemplateLibrary::Current(). Set the
    /// result as PoolItemsDefinition before the manager wakes. Throws engine::AssetError naming the file
    /// and the JSON path; keys nothing reads go to `o_Warnings` when given.
    static EnumMap<ePoolType, PoolConfig> LoadDefinitions(std::string_view i_AssetPath,
                                                          std::vector<std::string>* o_Warnings = nullptr);

  private:
    /// A copy of the template under `i_Parent`, or nullptr when there is no template.
    static engine::GameObject* CreateCopy(const engine::TemplateRef& i_Template, engine::GameObject* i_Parent);
};

class PoolManager : public PoolManagerBase
{
    ENGINE_EXECUTION_ORDER(eExecutionOrder::PoolManager)
};

} // namespace TavrinSDKSlim
