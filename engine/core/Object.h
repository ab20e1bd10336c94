#pragma once
// Object identity and checked references.
//
// Every scene object and component derives from `engine::Object`. References kept across frames
// are `engine::Ref<T>`: a small handle that shares a liveness cell with its target, so that it
// reads as none once the target is destroyed instead of dangling. Copying a Ref copies one
// shared pointer; creating one allocates nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine
{

class Object;

namespace detail
{
/// The liveness cell shared between an object and every Ref to it. `object` is cleared when
/// the object is destroyed; the cell itself lives as long as any Ref does.
struct LifeCell
{
    Object* object = nullptr;
    /// Live tweens (of any tween manager) that have the object as their target, kept by the tween
    /// managers so that asking whether an object is being tweened needs no search when it is not.
    std::uint32_t tweens = 0;
};
} // namespace detail

/// Base of everything that lives in a scene. Not copyable: identity matters.
class Object
{
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// A process-unique id, never reused.
    std::uint64_t InstanceId() const { return m_InstanceId; }

    /// The object's name (for game objects, the scene name; for components, their object's).
    virtual const std::string& Name() const = 0;

    /// True from the moment the object was marked for destruction.
    bool IsMarkedForDestruction() const { return m_MarkedForDestruction; }

    /// The shared liveness cell; used by Ref.
    const std::shared_ptr<detail::LifeCell>& LifeCell() const { return m_Life; }

  protected:
    friend class Scene;
    friend class GameObject;
    /// Clears the liveness cell: every Ref to this object reads as none from now on.
    void InvalidateRefs() { m_Life->object = nullptr; }
    bool m_MarkedForDestruction = false;

  private:
    std::shared_ptr<detail::LifeCell> m_Life;
    std::uint64_t m_InstanceId;
};

/// A checked reference to an object of type T. Reads as none (false, == nullptr) once the
/// target is destroyed.
template <class T> class Ref
{
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* i_Object)
    {
        if (i_Object) m_Cell = static_cast<const Object*>(i_Object)->LifeCell();
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>> Ref(const Ref<U>& i_Other)
        : m_Cell(i_Other.Cell())
    {
    }

    /// The target, or nullptr when none or destroyed.
    T* Get() const { return m_Cell && m_Cell->object ? static_cast<T*>(m_Cell->object) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// True for a Ref that was set and whose target has since been destroyed.
    bool IsDestroyed() const { return m_Cell && !m_Cell->object; }

    void Reset() { m_Cell.reset(); }

    const std::shared_ptr<detail::LifeCell>& Cell() const { return m_Cell; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  private:
    template <class U> friend class Ref;
    std::shared_ptr<detail::LifeCell> m_Cell;
};

/// A reference to any object, used where the type does not matter (tween targets, owners).
using ObjectRef = Ref<Object>;

} // namespace engine
