#pragma once
// Game objects: named, tagged nodes of the scene tree that own a transform, components and children.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Scene;

class GameObject final : public Object
{
  public:
    /// Created through Scene::CreateObject only.
    GameObject(Scene& i_Scene, std::string i_Name);
    ~GameObject() override;

    const std::string& Name() const override { return m_Name; }
    void SetName(std::string i_Name) { m_Name = std::move(i_Name); }
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string i_Tag) { m_Tag = std::move(i_Tag); }
    bool CompareTag(std::string_view i_Tag) const { return m_Tag == i_Tag; }

    Scene& GetScene() const { return *m_Scene; }
    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }

    // -- activation ----------------------------------------------------------------------------------
    bool ActiveSelf() const { return m_ActiveSelf; }
    /// True when this object and all its ancestors are active (and it is not still being built).
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    /// Activates or deactivates the object; the change cascades through its children at once and
    /// runs their Awake/OnEnable or OnDisable hooks before returning.
    void SetActive(bool i_Active);

    // -- hierarchy -----------------------------------------------------------------------------------
    /// The parent, or nullptr for a root object.
    GameObject* Parent() const { return m_Parent; }
    /// Moves the object under a new parent (nullptr: scene root), appended last. With
    /// i_WorldPositionStays the world pose is kept, otherwise the local pose is.
    void SetParent(GameObject* i_Parent, bool i_WorldPositionStays = true);
    /// A count that moves on whenever any object of any scene changes parent: lets a cache of
    /// something found up the hierarchy know when to look again.
    static std::uint64_t HierarchyVersion();
    std::size_t ChildCount() const { return m_Children.size(); }
    GameObject& Child(std::size_t i_Index) const { return *m_Children[i_Index]; }
    /// The index among the parent's children (or among the scene's roots).
    int SiblingIndex() const;
    void SetSiblingIndex(int i_Index);
    /// The first direct child with that name, or nullptr.
    GameObject* FindChild(std::string_view i_Name) const;
    /// Follows a "A/B/C" path of child names from this object, or nullptr.
    GameObject* FindPath(std::string_view i_Path) const;
    bool IsChildOf(const GameObject& i_Ancestor) const;

    // -- components ----------------------------------------------------------------------------------
    /// Adds a component. On an active object its Awake and OnEnable run before this returns.
    template <class T, class... Args> T& AddComponent(Args&&... i_Args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(i_Args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    /// The first component of type T (or derived) on this object, or nullptr.
    template <class T> T* GetComponent() const
    {
        for (const auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_Destroyed) return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& o_Out) const
    {
        for (const auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_Destroyed) o_Out.push_back(t);
    }
    /// Depth-first search of this object and its descendants; inactive ones only on request.
    template <class T> T* GetComponentInChildren(bool i_IncludeInactive = false) const
    {
        if (!i_IncludeInactive && !m_ActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : m_Children)
            if (T* t = child->GetComponentInChildren<T>(i_IncludeInactive)) return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& o_Out, bool i_IncludeInactive = false) const
    {
        if (!i_IncludeInactive && !m_ActiveInHierarchy) return;
        GetComponents(o_Out);
        for (const auto& child : m_Children) child->GetComponentsInChildren(o_Out, i_IncludeInactive);
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool i_IncludeInactive = false) const
    {
        std::vector<T*> out;
        GetComponentsInChildren(out, i_IncludeInactive);
        return out;
    }
    /// This object or the nearest ancestor carrying a T, or nullptr.
    template <class T> T* GetComponentInParent() const
    {
        for (const GameObject* o = this; o; o = o->m_Parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    std::size_t ComponentCount() const { return m_Components.size(); }
    Component& ComponentAt(std::size_t i_Index) const { return *m_Components[i_Index]; }

  private:
    friend class Scene;
    friend class Component;
    void Attach(std::unique_ptr<Component> i_Component);
    void UpdateActiveInHierarchy(std::vector<Component*>& o_Changed, bool i_BecameActive);
    std::vector<std::unique_ptr<GameObject>>& Siblings();

    Scene* m_Scene;
    std::string m_Name;
    std::string m_Tag = "Untagged";
    Transform m_Transform;
    GameObject* m_Parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_UnderConstruction = false; // a template copy being built: hooks wait until it is complete
};

template <class T> T* Component::GetComponent() const { return m_GameObject->GetComponent<T>(); }

} // namespace engine
