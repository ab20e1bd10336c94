#pragma once
// Templates: immutable descriptions of object trees parsed from JSON, and their copies in the scene.
//
// Sections: [File format] [Template] [TemplateRef] [TemplateLibrary] [Instantiate]
//
// [File format]
//   {
//     "name": "Bot",                        root: defaults to the file's stem; children: required
//     "tag": "Enemy",                       optional, "Untagged" by default
//     "active": true,                       optional, true by default
//     "transform": {                        optional, all parts optional; local to the parent
//       "position": [0, 1, 0],
//       "rotation": [0, 90, 0],             Euler degrees, or a quaternion [x, y, z, w]
//       "scale": [1, 1, 1]                  or one number for a uniform scale
//     },
//     "components": [
//       { "type": "Mover", "enabled": true, "Speed": 3.5, "Target": "Body/Torso" }
//     ],                                    "type" is a ComponentRegistry name; the other keys are the
//                                           component's fields by name (see Reflector.h); "enabled"
//                                           is optional, true by default
//     "children": [
//       { "name": "Body", ... },
//       { "template": "props/Hat.json", "name": "Hat", "transform": {...} }
//     ]                                     a child may nest another template, optionally overriding
//   }                                       its root's name, tag, active flag and transform parts
//
// References in component fields are paths from the root of the template that declares them
// ("Body/Torso"; "" is the root itself); a path segment "#2" picks the third child when no child has
// that name. Asset paths (nested templates, TemplateRef fields) are relative to the asset root.
//
// Loading checks everything up front: the structure, the component type names, every field's type
// and every reference path. It does so by building one throwaway copy in a scene of its own, which
// runs no hooks, so an error surfaces when the template loads and never halfway through a copy.
// Component constructors therefore must not reach into the running scene or engine services.

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

class Scene;

namespace detail
{
struct TemplateNode;
class TemplateBuilder;
class TemplateParser;
} // namespace detail

// ---------------------------------------------------------------------------------------------
// [Template]
// ---------------------------------------------------------------------------------------------

/// An immutable object-tree description. Shared (std::shared_ptr<const Template>): the library's
/// cache, TemplateRef fields and templates that nest it all keep it alive.
class Template
{
  public:
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    /// The asset path it was loaded from; "" for templates parsed from code or captured from objects.
    const std::string& AssetPath() const { return m_AssetPath; }
    /// The file or source name used in messages.
    const std::string& Source() const { return m_Source; }
    /// The root object's name.
    const std::string& Name() const;
    /// Whether the root object carries a component of the registered type name `i_Type` ("Level").
    bool RootHasComponent(std::string_view i_Type) const;
    /// Keys of the JSON that nothing reads ("file: /json/path: unknown field"), found at load.
    /// The loader does not print them; the caller decides.
    const std::vector<std::string>& Warnings() const { return m_Warnings; }

  private:
    friend class TemplateLibrary;
    friend class detail::TemplateBuilder;
    friend class detail::TemplateParser;
    Template();

    std::string m_AssetPath;
    std::string m_Source;
    std::unique_ptr<detail::TemplateNode> m_Root;
    std::vector<std::string> m_Warnings;
    /// Templates named by TemplateRef fields, by the asset path written in the JSON; loaded once at load.
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> m_Dependencies;
    /// Targets outside a captured tree, and captured templates that have no asset path.
    std::vector<ObjectRef> m_Externals;
    std::vector<std::shared_ptr<const Template>> m_ExternalTemplates;
};

// ---------------------------------------------------------------------------------------------
// [TemplateRef]
// ---------------------------------------------------------------------------------------------

/// A field holding another template (a level list, a prop to spawn). JSON: its asset path, or null.
/// Keeps the template alive.
class TemplateRef
{
  public:
    TemplateRef() = default;
    TemplateRef(std::shared_ptr<const Template> i_Template) : m_Template(std::move(i_Template)) {}

    const Template* Get() const { return m_Template.get(); }
    const Template& operator*() const { return *m_Template; }
    const Template* operator->() const { return m_Template.get(); }
    explicit operator bool() const { return m_Template != nullptr; }
    const std::shared_ptr<const Template>& Shared() const { return m_Template; }
    /// The asset path of the template; "" when none or when it was not loaded from a file.
    const std::string& Path() const;
    void Reset() { m_Template.reset(); }

    friend bool operator==(const TemplateRef& a, const TemplateRef& b)
    {
        return a.m_Template == b.m_Template;
    }

  private:
    std::shared_ptr<const Template> m_Template;
};

// ---------------------------------------------------------------------------------------------
// [TemplateLibrary]
// ---------------------------------------------------------------------------------------------

/// Loads templates and caches them by resolved file path. While a library exists it is the current
/// one (the most recently created live library); otherwise Current() is a process-wide library over
/// ComponentRegistry::Global(). Single-threaded, like the rest of the engine.
class TemplateLibrary
{
  public:
    /// The registry must outlive the library's loads (loaded templates do not need it afterwards).
    explicit TemplateLibrary(const ComponentRegistry& i_Registry = ComponentRegistry::Global());
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    static TemplateLibrary& Current();

    const ComponentRegistry& Registry() const { return *m_Registry; }

    /// The template at an asset path, loaded on first use and cached. Throws AssetError (missing file,
    /// bad JSON, wrong types, unknown component types, unresolvable paths, a template nesting itself);
    /// nothing is cached on failure.
    std::shared_ptr<const Template> Load(std::string_view i_AssetPath);
    /// A template from a JSON value (not cached). `i_Source` names it in messages.
    std::shared_ptr<const Template> Parse(const Json& i_Json, std::string i_Source);
    std::shared_ptr<const Template> Parse(const nlohmann::json& i_Json, std::string i_Source);
    /// A template from JSON text (not cached), keeping the text's key order.
    std::shared_ptr<const Template> ParseText(std::string_view i_Text, std::string i_Source);

    /// A template of a live tree, written through every component's Reflect: references inside the
    /// tree become paths, references outside it keep pointing at the same outside targets. Throws
    /// AssetError if a component's type is not registered.
    std::shared_ptr<const Template> Capture(GameObject& i_Root);
    /// Writes a live tree as template JSON (replacing `o_Json`); references outside it become null.
    void Write(GameObject& i_Root, Json& o_Json) const;

    bool IsCached(std::string_view i_AssetPath) const;
    std::size_t CachedCount() const { return m_Cache.size(); }
    /// Forgets every cached template; templates still referenced elsewhere stay alive.
    void Clear() { m_Cache.clear(); }

  private:
    struct ProcessDefault
    {
    };
    explicit TemplateLibrary(ProcessDefault);
    std::shared_ptr<const Template>
    ParseDocument(const Json& i_Json, std::string i_Source, std::string i_AssetPath,
                  std::vector<ObjectRef> i_Externals,
                  std::vector<std::shared_ptr<const Template>> i_ExternalTemplates);

    const ComponentRegistry* m_Registry;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> m_Cache;
    std::vector<std::pair<std::string, std::string>> m_Loading; // (resolved file, asset path) being loaded
    bool m_Stacked;
};

/// TemplateLibrary::Current().Load(i_AssetPath).
std::shared_ptr<const Template> LoadTemplate(std::string_view i_AssetPath);

// ---------------------------------------------------------------------------------------------
// [Instantiate]
// ---------------------------------------------------------------------------------------------
// The copy is built whole first (objects, components, fields), then its references are resolved to
// the copy's own objects, and only then do Awake and OnEnable run over it, in execution order, if it
// is active: a component may rely on every other component of its template existing. An inactive
// root (or child) wakes nothing until activated. The copy goes into the parent's scene, or the
// current engine's scene at the root; the scene owns it.

/// A copy of `i_Template` under `i_Parent` (nullptr: at the scene root), with the template's local pose.
GameObject& Instantiate(const Template& i_Template, GameObject* i_Parent = nullptr);
/// The same, then placed at a world position and rotation.
GameObject& Instantiate(const Template& i_Template, const glm::vec3& i_Position, const glm::quat& i_Rotation,
                        GameObject* i_Parent = nullptr);
/// A copy of a live tree (see TemplateLibrary::Capture), under `i_Parent` with the original's local pose.
GameObject& Instantiate(GameObject& i_Original, GameObject* i_Parent = nullptr);
GameObject& Instantiate(GameObject& i_Original, const glm::vec3& i_Position, const glm::quat& i_Rotation,
                        GameObject* i_Parent = nullptr);
/// A copy into a given scene (tools and tests that run without a current engine).
GameObject& Instantiate(const Template& i_Template, Scene& io_Scene, GameObject* i_Parent = nullptr);

} // namespace engine
