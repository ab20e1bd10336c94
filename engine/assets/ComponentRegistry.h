#pragma once
// The component registry: the type names templates use ("type": "Mover") mapped to factories, and
// the way back from a live component to its name when a tree is written out.
//
// Registration is an explicit call made at start-up (the game's one RegisterComponents function),
// never a static object in each component's file: the game is a static library, and the linker drops
// object files that nothing references, taking such self-registration with them.
//
//   void RegisterComponents(engine::ComponentRegistry& r)
//   {
//       r.Register<Mover>("Mover");
//       r.Register<Spinner>("Spinner");
//   }

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine
{

class ComponentRegistry
{
  public:
    /// Adds a new, default-constructed component of the registered type to an object; the object owns
    /// it. On an active object its Awake and OnEnable run before this returns.
    using AddFunction = Component& (*)(GameObject& io_Object);

    /// The registry the game fills at start-up; templates loaded without another registry use it.
    static ComponentRegistry& Global();

    /// Registers T under `i_Name`. Registering the same pair again does nothing; giving the name to
    /// another type, or the type a second name, throws std::logic_error (a programming error).
    template <class T> void Register(std::string_view i_Name)
    {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(std::is_default_constructible_v<T>,
                      "a registered component needs a default constructor");
        Add(std::string(i_Name), typeid(T), [](GameObject& o) -> Component& { return o.AddComponent<T>(); });
    }

    /// The factory registered under `i_Name`, or nullptr.
    AddFunction Find(std::string_view i_Name) const;
    bool Contains(std::string_view i_Name) const { return Find(i_Name) != nullptr; }

    /// The registered name of the component's dynamic type, or "" when the type is not registered.
    std::string_view NameOf(const Component& i_Component) const { return NameOf(typeid(i_Component)); }
    std::string_view NameOf(const std::type_info& i_Type) const;
    template <class T> std::string_view NameOf() const { return NameOf(typeid(T)); }

    /// Every registered name, sorted.
    std::vector<std::string> Names() const;

  private:
    void Add(std::string i_Name, const std::type_info& i_Type, AddFunction i_Add);

    struct Entry
    {
        std::type_index type;
        AddFunction add;
    };
    std::map<std::string, Entry, std::less<>> m_ByName;
    std::unordered_map<std::type_index, std::string> m_ByType;
};

} // namespace engine
