#pragma once
// The scene: owner of every game object, and the dispatcher of the component lifecycle.
//
// Lifecycle rules (see Component.h for the hooks):
// - Activation and deactivation cascade through children at once; the components whose state
//   changes run Awake/OnEnable (or OnDisable) sorted by execution order, ties in hierarchy order.
// - Destroy marks an object (or component) and its subtree; the end of the frame disables and
//   destroys marked objects, children first. DestroyImmediate does the same at once.
// - Per-frame dispatch walks one list sorted by (execution order, creation order). Components
//   enabled during a dispatch pass join from the next pass; disabled ones leave at once.

#include "engine/core/GameObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class RoutineScheduler;

class Scene
{
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// Creates an active, empty object under `i_Parent` (nullptr: at the root). The scene owns it.
    GameObject& CreateObject(std::string i_Name, GameObject* i_Parent = nullptr);
    /// Creates an object whose components get no hooks until FinishConstruction: template copies
    /// are built whole before any of their components wakes up.
    GameObject& CreateUnderConstruction(std::string i_Name, GameObject* i_Parent = nullptr);
    /// Ends construction of a root made by CreateUnderConstruction and runs its hooks if active.
    void FinishConstruction(GameObject& io_Root);

    /// Marks the object and its subtree; destroyed at the end of the frame.
    void Destroy(GameObject& io_Object);
    /// Marks one component; destroyed at the end of the frame.
    void Destroy(Component& io_Component);
    /// Disables and destroys at once (children first). Never call it on the object whose hook is running.
    void DestroyImmediate(GameObject& io_Object);
    void DestroyImmediate(Component& io_Component);
    /// Destroys everything marked so far (the engine calls this at the end of every frame).
    void FlushDestroyed();
    /// Destroys every object at once (shutdown and tests).
    void Clear();

    std::size_t RootCount() const { return m_Roots.size(); }
    GameObject& Root(std::size_t i_Index) const { return *m_Roots[i_Index]; }
    /// The first active object with that name, searching depth first from the roots.
    GameObject* Find(std::string_view i_Name) const;

    /// The first component of type T in the scene (active objects only unless asked).
    template <class T> T* FindObjectOfType(bool i_IncludeInactive = false) const
    {
        for (const auto& root : m_Roots)
            if (T* t = root->GetComponentInChildren<T>(i_IncludeInactive)) return t;
        return nullptr;
    }
    template <class T> void FindObjectsOfType(std::vector<T*>& o_Out, bool i_IncludeInactive = false) const
    {
        for (const auto& root : m_Roots) root->GetComponentsInChildren(o_Out, i_IncludeInactive);
    }

    // -- frame dispatch (called by the engine) -----------------------------------------------------
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();

    /// Components currently enabled and active.
    std::size_t LiveComponentCount() const;

    void SetRoutineScheduler(RoutineScheduler* i_Scheduler) { m_Routines = i_Scheduler; }

  private:
    friend class GameObject;
    friend class Component;

    /// Components sorted by (order, sequence). Entries removed during a pass become holes that
    /// keep their keys, so binary search stays valid; additions wait in `added`.
    struct DispatchList
    {
        struct Item
        {
            int order;
            std::uint64_t sequence;
            Component* component;
        };
        std::vector<Item> items;
        std::vector<Item> added;
        int iterating = 0;
        bool holes = false;
        void Insert(Component& c);
        void Erase(Component& c);
        void Settle();
        template <class F> void ForEach(F&& f);
    };

    static bool ByKey(const Component* a, const Component* b);
    void RefreshActivation(GameObject& io_Object);
    void Activate(Component& io_Component);
    void MakeLive(Component& io_Component);
    void MakeDead(Component& io_Component);
    void MarkSubtree(GameObject& io_Object);
    void DestroyComponentNow(Component& io_Component);
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& i_Object);

    std::vector<std::unique_ptr<GameObject>> m_Roots;
    DispatchList m_Live;
    std::vector<Component*> m_StartQueue;
    std::vector<Component*> m_StartScratch;
    std::vector<ObjectRef> m_DestroyQueue;
    std::vector<ObjectRef> m_DestroyScratch;
    RoutineScheduler* m_Routines = nullptr;
    /// RefreshActivation's working lists, one per nesting level.
    struct ActivationScratch
    {
        std::vector<Component*> changed;
        std::vector<ObjectRef> refs;
    };
    std::vector<std::unique_ptr<ActivationScratch>> m_ActivationScratch;
    std::size_t m_ActivationDepth = 0;
    std::uint64_t m_NextSequence = 1;
};

} // namespace engine
