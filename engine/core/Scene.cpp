/*
 * Owns the tree of game objects and drives the life of their components, from waking and enabling
 * through the per-frame hooks to destruction. Activation changes gather the affected components,
 * sort them by order and sequence, and then call their hooks. Components that become live enter a
 * sorted dispatch list and, until started, a start queue; the update passes skip those whose Start
 * has not run. Destroy only marks and queues, and FlushDestroyed does the removal. Hooks may
 * change the scene at nearly any point, so the lists here are built to be altered while they are
 * walked.
 */
#include "engine/core/Scene.h"

#include "engine/core/Routine.h"

#include <algorithm>

namespace engine
{

// ---------------------------------------------------------------------------------------------
// Dispatch list
// ---------------------------------------------------------------------------------------------

namespace
{
// Lower order goes first and the sequence breaks ties: (0, 7) comes before (0, 9), and both before
// (5, 1).
template <class Item> bool ItemLess(const Item& a, const Item& b)
{
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
}
} // namespace

void Scene::DispatchList::Insert(Component& c)
{
    const Item item{c.m_Order, c.m_Sequence, &c};
    if (iterating)
    {
        added.push_back(item);
        return;
    }
    items.insert(std::lower_bound(items.begin(), items.end(), item, ItemLess<Item>), item);
}

// Finds the entry by binary search on the component's order and sequence, so these must not change
// while it is listed.
void Scene::DispatchList::Erase(Component& c)
{
    const Item key{c.m_Order, c.m_Sequence, &c};
    auto it = std::lower_bound(items.begin(), items.end(), key, ItemLess<Item>);
    if (it != items.end() && it->component == &c)
    {
        if (iterating)
        {
            // The hole keeps its order and sequence, so the list stays sorted and later searches
            // during the pass still work.
            it->component = nullptr;
            holes = true;
        }
        else
            items.erase(it);
        return;
    }
    // Reached also when a component was disabled, enabled and disabled again within one pass: the
    // search then meets its hole, and the live entry is still among the additions.
    std::erase_if(added, [&](const Item& i) { return i.component == &c; });
}

void Scene::DispatchList::Settle()
{
    if (holes) std::erase_if(items, [](const Item& i) { return i.component == nullptr; });
    holes = false;
    if (!added.empty())
    {
        for (const Item& i : added) items.insert(std::lower_bound(items.begin(), items.end(), i, ItemLess<Item>), i);
        added.clear();
    }
}

template <class F> void Scene::DispatchList::ForEach(F&& f)
{
    ++iterating;
    // Indices stay valid: removals leave holes and additions wait, until the pass ends.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (Component* c = items[i].component) f(*c);
    // Passes can nest, and only the end of the outermost one may move entries.
    if (--iterating == 0) Settle();
}

// ---------------------------------------------------------------------------------------------
// Scene
// ---------------------------------------------------------------------------------------------

Scene::Scene() = default;

Scene::~Scene() { Clear(); }

GameObject& Scene::CreateObject(std::string i_Name, GameObject* i_Parent)
{
    auto object = std::make_unique<GameObject>(*this, std::move(i_Name));
    GameObject& ref = *object;
    ref.m_Parent = i_Parent;
    ref.m_ActiveInHierarchy = i_Parent ? i_Parent->m_ActiveInHierarchy : true;
    (i_Parent ? i_Parent->m_Children : m_Roots).push_back(std::move(object));
    return ref;
}

// Creates the object inactive whatever its parent's state, so that its subtree can be filled in
// before any activation; FinishConstruction lifts this.
GameObject& Scene::CreateUnderConstruction(std::string i_Name, GameObject* i_Parent)
{
    auto object = std::make_unique<GameObject>(*this, std::move(i_Name));
    GameObject& ref = *object;
    ref.m_Parent = i_Parent;
    ref.m_UnderConstruction = true;
    ref.m_ActiveInHierarchy = false;
    (i_Parent ? i_Parent->m_Children : m_Roots).push_back(std::move(object));
    return ref;
}

void Scene::FinishConstruction(GameObject& io_Root)
{
    io_Root.m_UnderConstruction = false;
    // With the flag gone, the root turns active if its parent and its own switch allow it, and the
    // components below wake together in sorted order. Under an inactive parent nothing happens
    // yet.
    RefreshActivation(io_Root);
}

std::vector<std::unique_ptr<GameObject>>& Scene::SiblingsOf(GameObject& i_Object)
{
    return i_Object.m_Parent ? i_Object.m_Parent->m_Children : m_Roots;
}

void Scene::RefreshActivation(GameObject& io_Object)
{
    const bool parentActive = io_Object.m_Parent ? io_Object.m_Parent->m_ActiveInHierarchy : true;
    const bool shouldBeActive = parentActive && io_Object.m_ActiveSelf && !io_Object.m_UnderConstruction;
    if (shouldBeActive == io_Object.m_ActiveInHierarchy) return;

    // Hooks may activate or destroy other objects, so the affected set is collected first, into
    // lists kept per nesting level (a hook may activate something in turn): pools switch objects
    // on and off all through play, and these lists keep their storage.
    if (m_ActivationDepth == m_ActivationScratch.size())
        m_ActivationScratch.push_back(std::make_unique<ActivationScratch>());
    // A hook that switches another object at depth 1 gets the second scratch, leaving the lists of
    // the outer call untouched. Each scratch is held by pointer, so this reference survives growth
    // of the vector.
    ActivationScratch& scratch = *m_ActivationScratch[m_ActivationDepth++];
    struct Leave
    {
        std::size_t& depth;
        ActivationScratch& scratch;
        // As a destructor this also runs when a hook throws, so the depth stays in step.
        ~Leave()
        {
            scratch.refs.clear(); // lets go of the life cells; the storage stays
            --depth;
        }
    } leave{m_ActivationDepth, scratch};
    std::vector<Component*>& changed = scratch.changed;
    std::vector<ObjectRef>& refs = scratch.refs;
    changed.clear();
    refs.clear();
    io_Object.UpdateActiveInHierarchy(changed, shouldBeActive);
    // ByKey is a total order (sequences are unique), so sort is as stable as stable_sort, without
    // its temporary buffer.
    std::sort(changed.begin(), changed.end(), ByKey);
    // Runs parallel to `changed`: the raw pointer at an index is used only after the reference at
    // the same index shows that the component still exists.
    refs.assign(changed.begin(), changed.end());

    for (std::size_t i = 0; i < changed.size(); ++i)
    {
        if (!refs[i]) continue; // destroyed by an earlier hook
        Component& c = *changed[i];
        if (shouldBeActive)
        {
            // Checked again because an earlier hook may have switched the object back off.
            if (c.m_GameObject->m_ActiveInHierarchy) Activate(c);
        }
        else
        {
            // Stops routines of disabled components too, which is why it stands outside the test
            // for being live.
            if (m_Routines) m_Routines->StopOwnedBy(&c);
            if (c.m_Live && !c.m_GameObject->m_ActiveInHierarchy) MakeDead(c);
        }
    }
}

void Scene::Activate(Component& io_Component)
{
    if (io_Component.m_Destroyed) return;
    if (!io_Component.m_Awoken)
    {
        // Set before the call, so that an activation from within Awake does not run Awake again.
        io_Component.m_Awoken = true;
        // Awake may destroy its own component; the reference tells this without touching freed
        // memory.
        ObjectRef alive(&io_Component);
        io_Component.Awake();
        if (!alive || io_Component.m_Destroyed) return;
    }
    if (io_Component.m_Enabled && !io_Component.m_Live && io_Component.m_GameObject->m_ActiveInHierarchy)
        MakeLive(io_Component);
}

void Scene::MakeLive(Component& io_Component)
{
    // The state is complete before OnEnable runs, so a hook that disables its own component finds
    // something to undo.
    io_Component.m_Live = true;
    m_Live.Insert(io_Component);
    if (!io_Component.m_Started && !io_Component.m_StartQueued)
    {
        // Enabling, disabling and enabling again before the first frame leaves one queue entry, as
        // MakeDead keeps both the entry and this flag.
        io_Component.m_StartQueued = true;
        m_StartQueue.push_back(&io_Component);
    }
    io_Component.OnEnable();
}

void Scene::MakeDead(Component& io_Component)
{
    if (!io_Component.m_Live) return;
    io_Component.m_Live = false;
    m_Live.Erase(io_Component);
    io_Component.OnDisable();
}

void Scene::MarkSubtree(GameObject& io_Object)
{
    io_Object.m_MarkedForDestruction = true;
    for (auto& c : io_Object.m_Components) c->m_MarkedForDestruction = true;
    for (auto& child : io_Object.m_Children) MarkSubtree(*child);
}

// Marks the whole subtree at once but leaves it working until the flush. A later Destroy on a
// marked child returns early, so the child is not queued a second time.
void Scene::Destroy(GameObject& io_Object)
{
    if (io_Object.m_MarkedForDestruction) return;
    MarkSubtree(io_Object);
    m_DestroyQueue.emplace_back(&io_Object);
}

void Scene::Destroy(Component& io_Component)
{
    if (io_Component.m_MarkedForDestruction) return;
    io_Component.m_MarkedForDestruction = true;
    m_DestroyQueue.emplace_back(&io_Component);
}

// Runs the end of a component in a fixed order: OnDisable if it was live, then OnDestroy if it
// ever woke. References are cleared only after the hooks, which can therefore still use them.
void Scene::DestroyComponentNow(Component& io_Component)
{
    if (io_Component.m_Destroyed) return;
    MakeDead(io_Component);
    io_Component.m_Destroyed = true;
    io_Component.m_MarkedForDestruction = true;
    if (m_Routines) m_Routines->StopOwnedBy(&io_Component);
    if (io_Component.m_Awoken) io_Component.OnDestroy();
    io_Component.InvalidateRefs();
    std::erase(m_StartQueue, &io_Component);
    // RunStarts may be walking this list by index, so the entry is blanked rather than erased.
    std::replace(m_StartScratch.begin(), m_StartScratch.end(), &io_Component, static_cast<Component*>(nullptr));
}

void Scene::DestroyImmediate(Component& io_Component)
{
    GameObject& owner = *io_Component.m_GameObject;
    DestroyComponentNow(io_Component);
    // Frees the component, so the caller's reference to it is dead after this.
    std::erase_if(owner.m_Components, [&](const auto& p) { return p.get() == &io_Component; });
}

// Takes the tree apart depth first, children from last to first, before the object's own
// components. A parent's OnDestroy thus runs when its children are already gone.
void Scene::DestroyImmediate(GameObject& io_Object)
{
    ObjectRef self(&io_Object);
    io_Object.m_MarkedForDestruction = true;
    while (!io_Object.m_Children.empty()) DestroyImmediate(*io_Object.m_Children.back());
    // Disable every component first, then destroy: a component's OnDestroy may still read its siblings.
    for (auto& c : io_Object.m_Components) MakeDead(*c);
    for (auto& c : io_Object.m_Components) DestroyComponentNow(*c);
    io_Object.m_ActiveInHierarchy = false;
    io_Object.InvalidateRefs();
    auto& siblings = SiblingsOf(io_Object);
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &io_Object; });
    if (it != siblings.end()) siblings.erase(it); // frees the object and its components
}

void Scene::FlushDestroyed()
{
    while (!m_DestroyQueue.empty())
    {
        // Hooks may call Destroy during the walk; these requests land in the other list and are
        // served by the next round of the same flush.
        m_DestroyScratch.swap(m_DestroyQueue);
        for (ObjectRef& ref : m_DestroyScratch)
        {
            Object* target = ref.Get();
            if (!target) continue; // already gone with an ancestor
            if (auto* object = dynamic_cast<GameObject*>(target))
                DestroyImmediate(*object);
            else if (auto* component = dynamic_cast<Component*>(target))
                DestroyImmediate(*component);
        }
        m_DestroyScratch.clear();
    }
}

void Scene::Clear()
{
    // Pending destructions go first, while the tree is whole; the remaining roots are then removed
    // from the back.
    FlushDestroyed();
    while (!m_Roots.empty()) DestroyImmediate(*m_Roots.back());
    m_StartQueue.clear();
}

GameObject* Scene::Find(std::string_view i_Name) const
{
    struct Walk
    {
        static GameObject* Run(GameObject& o, std::string_view name)
        {
            // An inactive object hides its whole subtree. The search is depth first with parents
            // before children, so a match deep under the first root wins over the second root
            // itself.
            if (!o.ActiveInHierarchy()) return nullptr;
            if (o.Name() == name) return &o;
            for (std::size_t i = 0; i < o.ChildCount(); ++i)
                if (GameObject* g = Run(o.Child(i), name)) return g;
            return nullptr;
        }
    };
    for (const auto& root : m_Roots)
        if (GameObject* g = Walk::Run(*root, i_Name)) return g;
    return nullptr;
}

void Scene::RunStarts()
{
    if (m_StartQueue.empty()) return;
    // Components that become live during the starts below go into the emptied queue and wait for
    // the next call.
    m_StartScratch.swap(m_StartQueue);
    std::sort(m_StartScratch.begin(), m_StartScratch.end(), ByKey); // a total order: stable as it is
    // Cleared for all beforehand, so that a component switched off and on by another's Start can
    // queue again. If it is also started in this run, the check of `m_Started` skips the second
    // entry.
    for (Component* c : m_StartScratch) c->m_StartQueued = false;
    for (std::size_t i = 0; i < m_StartScratch.size(); ++i)
    {
        Component* c = m_StartScratch[i];
        // Blanked by DestroyComponentNow when an earlier Start destroyed it.
        if (!c) continue;
        if (c->m_Live && !c->m_Started)
        {
            c->m_Started = true;
            c->Start();
        }
    }
    // Components that were disabled before their first frame start when enabled again (MakeLive requeues).
    m_StartScratch.clear();
}

void Scene::RunFixedUpdate()
{
    m_Live.ForEach([](Component& c) {
        // A component enabled since the last RunStarts can already be listed, but gets no update
        // hooks before its Start.
        if (c.m_Started) c.FixedUpdate();
    });
}

void Scene::RunUpdate()
{
    m_Live.ForEach([](Component& c) {
        if (c.m_Started) c.Update();
    });
}

void Scene::RunLateUpdate()
{
    m_Live.ForEach([](Component& c) {
        if (c.m_Started) c.LateUpdate();
    });
}

std::size_t Scene::LiveComponentCount() const
{
    // Counts additions still waiting and leaves out holes, so it is right during a pass too: five
    // entries with one hole and two additions give six.
    std::size_t n = m_Live.added.size();
    for (const auto& i : m_Live.items)
        if (i.component) ++n;
    return n;
}

bool Scene::ByKey(const Component* a, const Component* b)
{
    return a->m_Order != b->m_Order ? a->m_Order < b->m_Order : a->m_Sequence < b->m_Sequence;
}

} // namespace engine
