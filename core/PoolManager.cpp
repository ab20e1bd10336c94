/*
 * Recycles objects by moving them between an available and an active list for each type, parented
 * to the type's holder while they rest. Waking either adopts the existing children or builds new
 * ones from the definitions, and it has to come before any hand-out, because a type without an
 * available list yields nullptr. A hand-out moves an object to the active list, where it stays
 * tracked until its user queues it or a game reset takes it back.
 */
#include "core/PoolManager.h"

#include "core/ExtensionMethods.h"
#include "core/GameEvents.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <string>

namespace TavrinSDKSlim
{
namespace
{
constexpr std::string_view k_PoolHolderName = "Pool Holder";

/// Removes dead handles: an object destroyed by its user while pooled (against the rules of the file
/// comment) must not be handed out again.
void DropDestroyed(PoolManagerBase::ObjectList& io_List)
{
    std::erase_if(io_List, [](const engine::Ref<engine::GameObject>& r) { return !r; });
}

bool Holds(const PoolManagerBase::ObjectList& i_List, const engine::GameObject& i_Object)
{
    return std::any_of(i_List.begin(), i_List.end(), [&](const auto& r) { return r.Get() == &i_Object; });
}

// The trailing space leaves room for a pass number: Energy gives "Energy Pool ", which
// pre-building extends to "Energy Pool 0".
std::string PooledName(ePoolType i_Type) { return std::string(PoolTypeName(i_Type)) + " Pool "; }
} // namespace

std::string_view PoolTypeName(ePoolType i_Type)
{
    for (const auto& v : engine::EnumNames<ePoolType>::k_Values)
        if (v.value == i_Type) return v.name;
    // Reached for a value outside the named enumerators, such as 7.
    return "Unknown";
}

void PoolConfig::Reflect(engine::Reflector& r)
{
    // These strings are the keys authored templates use, so changing one disconnects the existing
    // data from its field.
    r.Field("UseList", UseList);
    r.Field("Template", Template);
    r.Field("TemplateList", TemplateList);
    r.Field("InitialQuantity", InitialQuantity);
}

// -- hand-out and return ----------------------------------------------------------------------------

engine::GameObject* PoolManagerBase::Dequeue(ePoolType i_type)
{
    engine::GameObject* object = DequeueObject(i_type);
    if (object) object->SetActive(true);
    return object;
}

engine::GameObject* PoolManagerBase::Dequeue(ePoolType i_type, const glm::vec3& i_Position)
{
    // The object is still unactivated here, so its enable hooks already see the requested
    // position.
    engine::GameObject* object = DequeueObject(i_type);
    if (!object) return nullptr;
    object->GetTransform().SetPosition(i_Position);
    object->SetActive(true);
    return object;
}

engine::GameObject* PoolManagerBase::DequeueObject(ePoolType i_type)
{
    const PoolConfig* config = PoolItemsDefinition.Find(i_type);
    ObjectList* available = AvailableObjects.Find(i_type);
    if (!config || !available) return nullptr; // a type nobody defined has nothing to hand out

    // Dead handles go first, so the count below covers live objects only and the chosen entry
    // cannot be null.
    DropDestroyed(*available);
    engine::GameObject* object = nullptr;
    if (!available->empty())
    {
        const int count = static_cast<int>(available->size());
        // Without UseList the last entry is taken: with 4 available the index is 3, and erasing it
        // shifts no other entry. A random pick may come from the middle, where the erase keeps the
        // order of the rest.
        const int index = config->UseList ? engine::Random::Global().Range(0, count) : count - 1;
        object = (*available)[static_cast<std::size_t>(index)].Get();
        available->erase(available->begin() + index);
    }
    else
    {
        // Nothing is available, so a copy is made. An empty TemplateList gives no source, which
        // avoids a random pick from an empty list, and the hand-out then fails before anything is
        // recorded as active.
        const engine::TemplateRef* source = &config->Template;
        if (config->UseList)
            source = config->TemplateList.empty() ? nullptr : &engine::Random::Global().GetRandomItem(config->TemplateList);
        engine::Ref<engine::GameObject>* holder = PoolHolderType.Find(i_type);
        object = source ? CreateCopy(*source, holder ? holder->Get() : nullptr) : nullptr;
        if (!object) return nullptr;
        object->SetName(PooledName(i_type));
    }
    ActiveObjects[i_type].emplace_back(object);
    return object;
}

void PoolManagerBase::Reserve(ePoolType i_Type, std::size_t i_Count)
{
    const PoolConfig* config = PoolItemsDefinition.Find(i_Type);
    ObjectList* available = AvailableObjects.Find(i_Type);
    if (!config || !available) return;
    DropDestroyed(*available);
    engine::Ref<engine::GameObject>* holder = PoolHolderType.Find(i_Type);
    // Counts what is already there: with 3 available and 5 asked for, two copies are made, and
    // with 5 or more none are. Objects currently handed out do not count.
    while (available->size() < i_Count)
    {
        const engine::TemplateRef* source = &config->Template;
        if (config->UseList)
            source = config->TemplateList.empty() ? nullptr : &engine::Random::Global().GetRandomItem(config->TemplateList);
        engine::GameObject* object = source ? CreateCopy(*source, holder ? holder->Get() : nullptr) : nullptr;
        // Without a copy the list would not grow and the loop could spin forever, so it ends here
        // and keeps what was built so far.
        if (!object) return;
        object->SetActive(false);
        object->SetName(PooledName(i_Type));
        // Its physics too, so that the first hand-out allocates nothing.
        if (engine::PhysicsWorld* world = engine::PhysicsWorld::ForScene(object->GetScene())) world->Prepare(*object);
        available->emplace_back(object);
    }
}

void PoolManagerBase::Queue(ePoolType i_Type, engine::GameObject& i_Object)
{
    ObjectList* available = AvailableObjects.Find(i_Type);
    if (!available) return; // not a pooled type: nothing to return it to
    // The active entry is removed before the duplicate check, so the object cannot stay in both
    // lists. Erasing in place keeps hand-out order for the rest, which the reset depends on.
    if (ObjectList* active = ActiveObjects.Find(i_Type))
    {
        auto it = std::find_if(active->begin(), active->end(), [&](const auto& r) { return r.Get() == &i_Object; });
        if (it != active->end()) active->erase(it);
    }
    // An object already available is left as it is; a second entry would let two users receive the
    // same object.
    if (Holds(*available, i_Object)) return;

    available->emplace_back(&i_Object);
    engine::Ref<engine::GameObject>* holder = PoolHolderType.Find(i_Type);
    i_Object.SetParent(holder ? holder->Get() : nullptr, true);
    // The pose is set after the parent changes, so reparenting cannot alter the result. glm::quat
    // takes w first, which makes (1, 0, 0, 0) the identity rotation.
    i_Object.GetTransform().SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    i_Object.SetName(PooledName(i_Type));
    // Deactivation comes last, when the object is already listed as available. A disable hook that
    // queues the same object again therefore stops at the duplicate check.
    i_Object.SetActive(false);
}

// -- lifecycle ----------------------------------------------------------------------------------------

void PoolManagerBase::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    // Without definitions nothing is destroyed and the lists end up empty. Otherwise only the
    // counts are compared, not the names: five definitions with five type holders are adopted,
    // while four holders cause a full rebuild.
    if (PoolItemsDefinition.Empty())
        CreateFromExistingTransforms();
    else if (!PoolHolder || PoolItemsDefinition.Size() != PoolHolder->ChildCount())
        Prebake();
    else
        CreateFromExistingTransforms();
}

void PoolManagerBase::OnEnable()
{
    // The manager's address is the listener key, and OnDisable passes the same key to remove this
    // handler.
    GameManagerV1::GameEvents::OnGameReset.Add(this, [this] { OnCoreLoop_Reset(); });
}

void PoolManagerBase::OnDisable()
{
    Singleton::OnDisable();
    GameManagerV1::GameEvents::OnGameReset.Remove(this);
}

void PoolManagerBase::OnCoreLoop_Reset()
{
    for (std::size_t t = 0; t < ActiveObjects.Size(); ++t)
    {
        const ePoolType type = ActiveObjects.Keys[t];
        // Queue edits the active list; walk a copy of it.
        const ObjectList handedOut = ActiveObjects.Values[t];
        // Walking backwards restores the earlier order. If A, B and C were handed out, they are
        // queued as C, B, A, so without UseList the next hand-out is A again.
        for (auto it = handedOut.rbegin(); it != handedOut.rend(); ++it)
            if (engine::GameObject* object = it->Get()) Queue(type, *object);
        // Queue removes only live objects, so handles whose objects were destroyed while in use
        // are still listed and are cleared here.
        if (ObjectList* active = ActiveObjects.Find(type)) DropDestroyed(*active);
    }
}

// -- building -----------------------------------------------------------------------------------------

void PoolManagerBase::Prebake()
{
    // The old children must go first; otherwise a second Pool Holder would stand beside the old
    // one and name lookups could find the wrong holders.
    RemoveTransforms();
    CreateTransforms();
}

void PoolManagerBase::RemoveTransforms()
{
    engine::GameObject& self = GetGameObject();
    engine::Scene& scene = self.GetScene();
    // Destruction takes effect at once, so counting down keeps the remaining indices valid. The
    // decrement inside the condition also stops the unsigned index at zero: 3 children are visited
    // as 2, 1, 0.
    for (std::size_t i = self.ChildCount(); i-- > 0;) scene.DestroyImmediate(self.Child(i));
    ClearLists();
}

void PoolManagerBase::ClearLists()
{
    ActiveObjects.Clear();
    AvailableObjects.Clear();
    PoolHolderType.Clear();
}

void PoolManagerBase::CreateFromExistingTransforms()
{
    ClearLists();
    RebuildLists();
}

void PoolManagerBase::CreateTransforms()
{
    engine::GameObject& self = GetGameObject();
    engine::Scene& scene = self.GetScene();
    engine::GameObject& poolHolder = scene.CreateObject(std::string(k_PoolHolderName), &self);
    PoolHolder = &poolHolder;

    for (std::size_t t = 0; t < PoolItemsDefinition.Size(); ++t)
    {
        const ePoolType type = PoolItemsDefinition.Keys[t];
        const PoolConfig& config = PoolItemsDefinition.Values[t];
        engine::GameObject& holder = scene.CreateObject(std::string(PoolTypeName(type)), &poolHolder);
        PoolHolderType.Set(type, &holder);

        ObjectList created;
        auto make = [&](const engine::TemplateRef& i_Template, int i_Pass) {
            engine::GameObject* copy = CreateCopy(i_Template, &holder);
            if (!copy) return;
            copy->SetActive(false);
            copy->SetName(PooledName(type) + std::to_string(i_Pass));
            created.emplace_back(copy);
        };
        // With InitialQuantity 3 and two listed templates this makes 6 copies, and both copies of
        // a pass share its number. Zero passes make none.
        for (int pass = 0; pass < config.InitialQuantity; ++pass)
        {
            if (config.UseList)
                for (const engine::TemplateRef& entry : config.TemplateList) make(entry, pass);
            else
                make(config.Template, pass);
        }
        // The lists are set even when nothing was created, because DequeueObject treats a missing
        // available list as an undefined type and would not build copies on demand.
        AvailableObjects.Set(type, std::move(created));
        ActiveObjects.Set(type, {});
    }
}

void PoolManagerBase::RebuildLists()
{
    const engine::GameObject& self = GetGameObject();
    for (const ePoolType type : PoolItemsDefinition.Keys)
    {
        engine::GameObject* holder = ExtensionMethods::FindDeepChild(self, PoolTypeName(type));
        PoolHolderType.Set(type, holder);
        // A type whose holder is not found still gets empty lists, so copies can be made on
        // demand, though without a parent. Every child found under a holder counts as available,
        // since nothing is handed out yet. Pool Holder itself is skipped, so it can never be
        // handed out as a pooled object.
        ObjectList available;
        if (holder)
            for (std::size_t i = 0; i < holder->ChildCount(); ++i)
                if (engine::GameObject* child = &holder->Child(i); child != PoolHolder.Get()) available.emplace_back(child);
        AvailableObjects.Set(type, std::move(available));
        ActiveObjects.Set(type, {});
    }
}

engine::GameObject* PoolManagerBase::CreateCopy(const engine::TemplateRef& i_Template, engine::GameObject* i_Parent)
{
    if (!i_Template) return nullptr;
    return &engine::Instantiate(*i_Template, i_Parent);
}

EnumMap<ePoolType, PoolConfig> PoolManagerBase::LoadDefinitions(std::string_view i_AssetPath,
                                                                std::vector<std::string>* o_Warnings)
{
    EnumMap<ePoolType, PoolConfig> definitions;
    engine::LoadRecord(i_AssetPath, definitions, o_Warnings);
    return definitions;
}

void PoolManagerBase::Reflect(engine::Reflector& r)
{
    r.Field("PoolItemsDefinition", PoolItemsDefinition);
    r.Field("PoolHolder", PoolHolder);
}

} // namespace TavrinSDKSlim
