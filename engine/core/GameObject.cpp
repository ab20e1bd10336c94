/*
 * Keeps the scene tree's links, ownership and active flags consistent. Each object is owned by one
 * list, its parent's children or the scene's roots, and reparenting moves that ownership between
 * lists. Changes to the active flag or parent end in the scene's RefreshActivation, while
 * attaching a component to an active object goes straight to Activate.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

#include <algorithm>

namespace engine
{

GameObject::GameObject(Scene& i_Scene, std::string i_Name)
    : m_Scene(&i_Scene), m_Name(std::move(i_Name)), m_Transform(*this)
{
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool i_Active)
{
    if (m_ActiveSelf == i_Active) return;
    m_ActiveSelf = i_Active;
    m_Scene->RefreshActivation(*this);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() { return m_Scene->SiblingsOf(*this); }

namespace
{
std::uint64_t s_HierarchyVersion = 1;
}

std::uint64_t GameObject::HierarchyVersion() { return s_HierarchyVersion; }

void GameObject::SetParent(GameObject* i_Parent, bool i_WorldPositionStays)
{
    // Moving an object below itself or a descendant would form a cycle cut off from the scene's
    // roots.
    if (i_Parent == m_Parent || i_Parent == this || (i_Parent && i_Parent->IsChildOf(*this))) return;

    // The world pose is read while the old parent still applies.
    const glm::vec3 position = m_Transform.Position();
    const glm::quat rotation = m_Transform.Rotation();
    const glm::vec3 scale = m_Transform.LossyScale();

    // Siblings() depends on m_Parent: this call must come before the assignment below, and the
    // second call after it to reach the new list.
    auto& from = Siblings();
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
    // Holding the pointer here keeps the object alive while its emptied slot is erased.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    m_Parent = i_Parent;
    Siblings().push_back(std::move(self));
    m_Transform.ParentChanged();
    ++s_HierarchyVersion;

    if (i_WorldPositionStays)
    {
        m_Transform.SetPosition(position);
        m_Transform.SetRotation(rotation);
        // A world scale of 6 under a parent scale of 2 becomes a local 3. An axis where the parent
        // is 0 takes the world value, avoiding a division by zero.
        const glm::vec3 parentScale = i_Parent ? i_Parent->GetTransform().LossyScale() : glm::vec3(1.0f);
        m_Transform.SetLocalScale(glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                            parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                            parentScale.z != 0 ? scale.z / parentScale.z : scale.z));
    }
    // Comes last, so hooks run by an activation change see the new parent and final pose.
    m_Scene->RefreshActivation(*this);
}

int GameObject::SiblingIndex() const
{
    auto& list = const_cast<GameObject*>(this)->Siblings();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int i_Index)
{
    auto& list = Siblings();
    const int from = SiblingIndex();
    // `to` is the final position: moving A to 2 in A B C D leaves B C D after the erase, then B C
    // A D.
    const int to = std::clamp(i_Index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) return;
    auto self = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

GameObject* GameObject::FindChild(std::string_view i_Name) const
{
    for (const auto& child : m_Children)
        if (child->m_Name == i_Name) return child.get();
    return nullptr;
}

GameObject* GameObject::FindPath(std::string_view i_Path) const
{
    const GameObject* current = this;
    while (!i_Path.empty() && current)
    {
        const auto slash = i_Path.find('/');
        const std::string_view name = i_Path.substr(0, slash);
        // Empty parts are skipped, so "A//B" equals "A/B" and an empty path returns this object. A
        // missing name sets null and ends the loop.
        current = name.empty() ? current : current->FindChild(name);
        i_Path = slash == std::string_view::npos ? std::string_view{} : i_Path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

// An object is not its own child, which is why SetParent tests that case separately.
bool GameObject::IsChildOf(const GameObject& i_Ancestor) const
{
    for (const GameObject* o = m_Parent; o; o = o->m_Parent)
        if (o == &i_Ancestor) return true;
    return false;
}

void GameObject::Attach(std::unique_ptr<Component> i_Component)
{
    Component& c = *i_Component;
    // These fields are set before Activate, since Awake and OnEnable may already use the game
    // object.
    c.m_GameObject = this;
    c.m_Sequence = m_Scene->m_NextSequence++;
    c.m_Order = c.ExecutionOrder();
    m_Components.push_back(std::move(i_Component));
    if (m_ActiveInHierarchy) m_Scene->Activate(c);
}

// Sets flags and collects components, parents before children, without running hooks. Children
// whose flag would not change are skipped with their whole subtree: under a reactivated parent, a
// child switched off itself stays untouched.
void GameObject::UpdateActiveInHierarchy(std::vector<Component*>& o_Changed, bool i_BecameActive)
{
    m_ActiveInHierarchy = i_BecameActive;
    for (auto& c : m_Components) o_Changed.push_back(c.get());
    for (auto& child : m_Children)
    {
        const bool childActive = i_BecameActive && child->m_ActiveSelf && !child->m_UnderConstruction;
        if (childActive != child->m_ActiveInHierarchy) child->UpdateActiveInHierarchy(o_Changed, childActive);
    }
}

} // namespace engine
