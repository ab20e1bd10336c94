// Templates: parsing JSON into nodes, building copies, capturing live trees, the library.
//
// Sections: [Nodes] [Paths] [Parsing] [Building] [Capturing] [Library] [Instantiate]

#include "engine/assets/Template.h"

#include "engine/assets/JsonAsset.h"
#include "engine/assets/ReflectorContext.h"
#include "engine/runtime/Engine.h"
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace engine
{

// ---------------------------------------------------------------------------------------------
// [Nodes]
// ---------------------------------------------------------------------------------------------

namespace detail
{
struct TemplateComponent
{
    std::string type;
    ComponentRegistry::AddFunction add = nullptr;
    bool enabled = true;
    Json entry; // the whole {"type": ..., fields...} object; its fields are read into each copy
    std::string jsonPath;
};

/// One object of a template. Every part is optional so that a nested-template child can say which
/// parts of the nested root it overrides; for ordinary objects absent parts mean the defaults.
struct TemplateNode
{
    std::string jsonPath;
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<bool> active;
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
    std::optional<glm::vec3> scale;
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
    std::shared_ptr<const Template> nested; // set when this object is a copy of another template
};
} // namespace detail

Template::Template() = default;
Template::~Template() = default;

const std::string& Template::Name() const
{
    const detail::TemplateNode* node = m_Root.get();
    // A root that only nests another template and keeps its name takes that template's name.
    while (!node->name && node->nested)
        node = node->nested->m_Root.get();
    static const std::string k_Unnamed = "GameObject";
    return node->name ? *node->name : k_Unnamed;
}

const std::string& TemplateRef::Path() const
{
    static const std::string k_None;
    return m_Template ? m_Template->AssetPath() : k_None;
}

// ---------------------------------------------------------------------------------------------
// [Paths]
// ---------------------------------------------------------------------------------------------

namespace
{
/// Follows "A/B/C" from `i_Root`; "" is the root. A segment "#n" names the n-th child when no child
/// has that name, which is how captured trees address children whose names repeat.
GameObject* FindByPath(GameObject& i_Root, std::string_view i_Path)
{
    GameObject* current = &i_Root;
    while (current && !i_Path.empty())
    {
        const auto slash = i_Path.find('/');
        const std::string_view segment = i_Path.substr(0, slash);
        i_Path = slash == std::string_view::npos ? std::string_view{} : i_Path.substr(slash + 1);
        if (segment.empty()) continue;
        GameObject* next = current->FindChild(segment);
        if (!next && segment.size() > 1 && segment[0] == '#' &&
            std::all_of(segment.begin() + 1, segment.end(), [](char c) { return c >= '0' && c <= '9'; }))
        {
            const std::size_t index = std::stoul(std::string(segment.substr(1)));
            next = index < current->ChildCount() ? &current->Child(index) : nullptr;
        }
        current = next;
    }
    return current;
}

/// The path of `i_Object` from `i_Root` (which must be it or an ancestor), by names where they are
/// unambiguous and by "#index" where they are not.
std::string PathFrom(const GameObject& i_Root, const GameObject& i_Object)
{
    std::vector<std::string> segments;
    for (const GameObject* o = &i_Object; o != &i_Root; o = o->Parent())
    {
        const GameObject& parent = *o->Parent();
        const std::string& name = o->Name();
        const bool byName = !name.empty() && name.find('/') == std::string::npos && name[0] != '#' &&
                            parent.FindChild(name) == o;
        segments.push_back(byName ? name : "#" + std::to_string(o->SiblingIndex()));
    }
    std::string path;
    for (auto it = segments.rbegin(); it != segments.rend(); ++it)
    {
        if (!path.empty()) path += '/';
        path += *it;
    }
    return path;
}

std::string ChildPath(const std::string& i_Path, std::string_view i_Segment)
{
    std::string path = i_Path;
    AppendJsonPointer(path, i_Segment);
    return path;
}
std::string ChildPath(const std::string& i_Path, std::size_t i_Index)
{
    return ChildPath(i_Path, std::to_string(i_Index));
}
} // namespace

// ---------------------------------------------------------------------------------------------
// [Parsing]
// ---------------------------------------------------------------------------------------------

namespace detail
{
namespace
{
/// Reads the keys of one JSON object by name and reports the keys nobody read as warnings.
class KeyReader
{
  public:
    KeyReader(const Json& i_Object, const std::string& i_Source, const std::string& i_Path,
              std::vector<std::string>* o_Warnings)
        : m_Object(i_Object), m_Source(i_Source), m_Path(i_Path), m_Warnings(o_Warnings),
          m_Taken(i_Object.size(), false)
    {
    }

    const Json* Take(std::string_view i_Key)
    {
        std::size_t index = 0;
        for (auto it = m_Object.begin(); it != m_Object.end(); ++it, ++index)
            if (it.key() == i_Key)
            {
                m_Taken[index] = true;
                return &*it;
            }
        return nullptr;
    }

    template <class T> std::optional<T> Read(std::string_view i_Key)
    {
        const Json* value = Take(i_Key);
        if (!value) return std::nullopt;
        T out{};
        Reflector::ForReading(*value, m_Source, nullptr, nullptr, ChildPath(m_Path, i_Key)).Value(out);
        return out;
    }

    void Finish()
    {
        if (!m_Warnings) return;
        std::size_t index = 0;
        for (auto it = m_Object.begin(); it != m_Object.end(); ++it, ++index)
            if (!m_Taken[index])
                m_Warnings->push_back(m_Source + ": " + ChildPath(m_Path, it.key()) + ": unknown field");
    }

  private:
    const Json& m_Object;
    const std::string& m_Source;
    const std::string& m_Path;
    std::vector<std::string>* m_Warnings;
    std::vector<bool> m_Taken;
};
} // namespace

/// Turns a template document into nodes, checking its structure (the fields of components are
/// checked by the trial build that follows).
class TemplateParser
{
  public:
    TemplateParser(Template& io_Template, TemplateLibrary& io_Library)
        : m_Template(io_Template), m_Library(io_Library), m_Source(io_Template.m_Source)
    {
    }

    TemplateNode ParseNode(const Json& i_Json, const std::string& i_Path, bool i_IsRoot)
    {
        RequireObject(i_Json, i_Path);
        KeyReader keys(i_Json, m_Source, i_Path, &m_Template.m_Warnings);
        TemplateNode node;
        node.jsonPath = i_Path;
        node.name = keys.Read<std::string>("name");
        node.tag = keys.Read<std::string>("tag");
        node.active = keys.Read<bool>("active");
        if (const Json* transform = keys.Take("transform"))
            ParseTransform(*transform, ChildPath(i_Path, "transform"), node);

        if (const Json* nested = keys.Take("template"))
        {
            const std::string path = ChildPath(i_Path, "template");
            std::string asset;
            Reflector::ForReading(*nested, m_Source, nullptr, nullptr, path).Value(asset);
            try
            {
                node.nested = m_Library.Load(asset);
            }
            catch (const AssetError& e)
            {
                throw AssetError(m_Source, path, "cannot load template \"" + asset + "\": " + e.what());
            }
            keys.Finish(); // components or children next to "template" are not read: they are reported
            return node;
        }

        if (!node.name)
        {
            if (!i_IsRoot) throw AssetError(m_Source, i_Path, "an object needs a \"name\"");
            const std::string stem = std::filesystem::path(m_Source).stem().string();
            node.name = stem.empty() ? std::string("GameObject") : stem;
        }
        if (const Json* components = keys.Take("components"))
        {
            const std::string path = ChildPath(i_Path, "components");
            RequireArray(*components, path);
            for (std::size_t i = 0; i < components->size(); ++i)
                node.components.push_back(ParseComponent((*components)[i], ChildPath(path, i)));
        }
        if (const Json* children = keys.Take("children"))
        {
            const std::string path = ChildPath(i_Path, "children");
            RequireArray(*children, path);
            for (std::size_t i = 0; i < children->size(); ++i)
                node.children.push_back(ParseNode((*children)[i], ChildPath(path, i), false));
        }
        keys.Finish();
        return node;
    }

  private:
    void RequireObject(const Json& i_Json, const std::string& i_Path) const
    {
        if (!i_Json.is_object())
            throw AssetError(m_Source, i_Path, "expected object, found " + DescribeJson(i_Json));
    }
    void RequireArray(const Json& i_Json, const std::string& i_Path) const
    {
        if (!i_Json.is_array())
            throw AssetError(m_Source, i_Path, "expected array, found " + DescribeJson(i_Json));
    }

    void ParseTransform(const Json& i_Json, const std::string& i_Path, TemplateNode& io_Node)
    {
        RequireObject(i_Json, i_Path);
        KeyReader keys(i_Json, m_Source, i_Path, &m_Template.m_Warnings);
        io_Node.position = keys.Read<glm::vec3>("position");
        io_Node.rotation = keys.Read<glm::quat>("rotation");
        if (const Json* scale = keys.Take("scale"))
        {
            if (scale->is_number())
                io_Node.scale = glm::vec3(scale->get<float>());
            else if (scale->is_array() && scale->size() == 3)
                io_Node.scale = keys.Read<glm::vec3>("scale");
            else
                throw AssetError(m_Source, ChildPath(i_Path, "scale"),
                                 "expected number or array of 3 numbers, found " + DescribeJson(*scale));
        }
        keys.Finish();
    }

    TemplateComponent ParseComponent(const Json& i_Json, const std::string& i_Path)
    {
        RequireObject(i_Json, i_Path);
        TemplateComponent component;
        component.jsonPath = i_Path;
        auto type = i_Json.find("type");
        if (type == i_Json.end()) throw AssetError(m_Source, i_Path, "a component needs a \"type\"");
        const std::string typePath = ChildPath(i_Path, "type");
        Reflector::ForReading(*type, m_Source, nullptr, nullptr, typePath).Value(component.type);
        component.add = m_Library.Registry().Find(component.type);
        if (!component.add)
            throw AssetError(m_Source, typePath, "unknown component type \"" + component.type + "\"");
        if (auto enabled = i_Json.find("enabled"); enabled != i_Json.end())
            Reflector::ForReading(*enabled, m_Source, nullptr, nullptr, ChildPath(i_Path, "enabled"))
                .Value(component.enabled);
        component.entry = i_Json;
        return component;
    }

    Template& m_Template;
    TemplateLibrary& m_Library;
    const std::string& m_Source;
};

// ---------------------------------------------------------------------------------------------
// [Building]
// ---------------------------------------------------------------------------------------------

/// Builds one copy of one template (nested templates get builders of their own, so their paths
/// resolve against their own root). Hooks never run here: the root is under construction.
class TemplateBuilder final : public ReadContext
{
  public:
    /// `io_Loading` is given only for the trial build at load time: it loads the templates TemplateRef
    /// fields name and records them as dependencies, and unknown fields go to the template's warnings.
    TemplateBuilder(const Template& i_Template, Scene& io_Scene, TemplateLibrary* io_Loading)
        : m_Template(i_Template), m_Scene(io_Scene), m_Loading(io_Loading)
    {
    }

    /// Builds the copy under `i_Parent`. With `i_ConstructionRoot` the root is made with
    /// CreateUnderConstruction (the caller finishes it); otherwise `i_Parent` is already under construction.
    GameObject& Build(GameObject* i_Parent, bool i_ConstructionRoot)
    {
        const TemplateNode& root = *m_Template.m_Root;
        GameObject* object;
        if (root.nested)
        {
            // A document that only nests another template: that copy, with this document's overrides.
            TemplateBuilder inner(*root.nested, m_Scene, nullptr);
            object = &inner.Build(i_Parent, i_ConstructionRoot);
            m_Root = object;
            ApplyPose(root, *object);
            if (root.name) object->SetName(*root.name);
            return *object;
        }
        object = i_ConstructionRoot ? &m_Scene.CreateUnderConstruction(*root.name, i_Parent)
                                    : &m_Scene.CreateObject(*root.name, i_Parent);
        m_Root = object;
        BuildNode(root, *object);
        Resolve(*object);
        return *object;
    }

    /// The root made so far (for clean-up when a build throws).
    GameObject* Root() const { return m_Root; }

    // -- ReadContext --------------------------------------------------------------------------------
    void DeferReference(const RefBinding& i_Binding, std::string i_Path, std::string i_JsonPath) override
    {
        m_Pending.push_back(Pending{i_Binding, std::move(i_Path), std::move(i_JsonPath)});
    }
    const ObjectRef* External(std::size_t i_Index) const override
    {
        return i_Index < m_Template.m_Externals.size() ? &m_Template.m_Externals[i_Index] : nullptr;
    }
    std::shared_ptr<const Template> LoadTemplate(const std::string& i_AssetPath) override
    {
        if (auto it = m_Template.m_Dependencies.find(i_AssetPath); it != m_Template.m_Dependencies.end())
            return it->second;
        auto loaded = (m_Loading ? *m_Loading : TemplateLibrary::Current()).Load(i_AssetPath);
        // Only the trial build, while the template is still private to its parser, records dependencies.
        if (m_Loading) const_cast<Template&>(m_Template).m_Dependencies.emplace(i_AssetPath, loaded);
        return loaded;
    }
    std::shared_ptr<const Template> ExternalTemplate(std::size_t i_Index) const override
    {
        return i_Index < m_Template.m_ExternalTemplates.size() ? m_Template.m_ExternalTemplates[i_Index]
                                                               : nullptr;
    }

  private:
    struct Pending
    {
        RefBinding binding;
        std::string path;
        std::string jsonPath;
    };

    static void ApplyPose(const TemplateNode& i_Node, GameObject& io_Object)
    {
        if (i_Node.tag) io_Object.SetTag(*i_Node.tag);
        // The copy is under construction, so activation changes run no hooks here.
        if (i_Node.active) io_Object.SetActive(*i_Node.active);
        Transform& t = io_Object.GetTransform();
        if (i_Node.position) t.SetLocalPosition(*i_Node.position);
        if (i_Node.rotation) t.SetLocalRotation(*i_Node.rotation);
        if (i_Node.scale) t.SetLocalScale(*i_Node.scale);
    }

    void BuildNode(const TemplateNode& i_Node, GameObject& io_Object)
    {
        ApplyPose(i_Node, io_Object);
        std::vector<std::string>* warnings =
            m_Loading ? &const_cast<Template&>(m_Template).m_Warnings : nullptr;
        for (const TemplateComponent& entry : i_Node.components)
        {
            Component& component = entry.add(io_Object);
            component.SetEnabled(entry.enabled);
            Reflector r =
                Reflector::ForReading(entry.entry, m_Template.m_Source, warnings, this, entry.jsonPath);
            r.BeginRecord();
            r.Claim("type");
            r.Claim("enabled");
            component.Reflect(r);
            r.EndRecord();
        }
        for (const TemplateNode& child : i_Node.children)
        {
            if (child.nested)
            {
                TemplateBuilder inner(*child.nested, m_Scene, nullptr);
                GameObject& copy = inner.Build(&io_Object, false);
                if (child.name) copy.SetName(*child.name);
                ApplyPose(child, copy);
            }
            else
                BuildNode(child, m_Scene.CreateObject(*child.name, &io_Object));
        }
    }

    void Resolve(GameObject& io_Root)
    {
        for (const Pending& p : m_Pending)
        {
            GameObject* object = FindByPath(io_Root, p.path);
            if (!object)
                throw AssetError(m_Template.m_Source, p.jsonPath,
                                 "no object at path \"" + p.path + "\" in the template");
            Object* target = p.binding.pick(*object);
            if (!target)
            {
                // Authors know components by their registered names; the C++ name is the fallback.
                std::string type =
                    m_Loading ? std::string(m_Loading->Registry().NameOf(*p.binding.type)) : "";
                if (type.empty()) type = DemangledTypeName(*p.binding.type);
                throw AssetError(m_Template.m_Source, p.jsonPath,
                                 "object \"" + p.path + "\" has no " + type + " component");
            }
            p.binding.assign(p.binding.field, target);
        }
        m_Pending.clear();
    }

    const Template& m_Template;
    Scene& m_Scene;
    TemplateLibrary* m_Loading;
    GameObject* m_Root = nullptr;
    std::vector<Pending> m_Pending;
};
} // namespace detail

// ---------------------------------------------------------------------------------------------
// [Capturing]
// ---------------------------------------------------------------------------------------------

namespace
{
/// Writes a live tree as template JSON. With `io_Externals` given, targets outside the tree are kept
/// as {"$external": n} entries of that list (and templates without an asset path as {"$template": n});
/// without it they are written as null.
class TreeWriter final : public WriteContext
{
  public:
    TreeWriter(const GameObject& i_Root, const ComponentRegistry& i_Registry,
               std::vector<ObjectRef>* io_Externals,
               std::vector<std::shared_ptr<const Template>>* io_Templates)
        : m_Root(i_Root), m_Registry(i_Registry), m_Externals(io_Externals), m_Templates(io_Templates),
          m_Source("copy of " + i_Root.Name())
    {
    }

    const std::string& Source() const { return m_Source; }

    void WriteObject(GameObject& i_Object, Json& o_Out, const std::string& i_Path)
    {
        o_Out = Json::object();
        o_Out["name"] = i_Object.Name();
        if (i_Object.Tag() != "Untagged") o_Out["tag"] = i_Object.Tag();
        if (!i_Object.ActiveSelf()) o_Out["active"] = false;
        const Transform& t = i_Object.GetTransform();
        glm::vec3 position = t.LocalPosition();
        glm::quat rotation = t.LocalRotation();
        glm::vec3 scale = t.LocalScale();
        Json& transform = o_Out["transform"];
        transform = Json::object();
        Reflector::ForWriting(transform["position"]).Value(position);
        Reflector::ForWriting(transform["rotation"]).Value(rotation);
        Reflector::ForWriting(transform["scale"]).Value(scale);

        if (i_Object.ComponentCount() > 0)
        {
            Json& components = o_Out["components"];
            components = Json::array();
            for (std::size_t i = 0; i < i_Object.ComponentCount(); ++i)
            {
                Component& component = i_Object.ComponentAt(i);
                const std::string_view type = m_Registry.NameOf(component);
                if (type.empty())
                    throw AssetError(m_Source, ChildPath(ChildPath(i_Path, "components"), i),
                                     "component type " + DemangledTypeName(typeid(component)) +
                                         " is not registered");
                Json entry;
                Reflector r = Reflector::ForWriting(entry, this);
                r.BeginRecord();
                entry["type"] = std::string(type);
                if (!component.Enabled()) entry["enabled"] = false;
                component.Reflect(r);
                r.EndRecord();
                components.push_back(std::move(entry));
            }
        }
        if (i_Object.ChildCount() > 0)
        {
            Json& children = o_Out["children"];
            children = Json::array();
            for (std::size_t i = 0; i < i_Object.ChildCount(); ++i)
            {
                Json child;
                WriteObject(i_Object.Child(i), child, ChildPath(ChildPath(i_Path, "children"), i));
                children.push_back(std::move(child));
            }
        }
    }

    void WriteReference(Json& o_Out, Object* i_Target) override
    {
        const GameObject* object = nullptr;
        if (auto* g = dynamic_cast<GameObject*>(i_Target))
            object = g;
        else if (auto* c = dynamic_cast<Component*>(i_Target))
            object = &c->GetGameObject();
        if (!object)
            o_Out = nullptr;
        else if (object == &m_Root || object->IsChildOf(m_Root))
            o_Out = PathFrom(m_Root, *object);
        else if (m_Externals)
            o_Out = Json{{"$external", IndexOf(*m_Externals, ObjectRef(i_Target))}};
        else
            o_Out = nullptr;
    }

    void WriteTemplate(Json& o_Out, const TemplateRef& i_Value) override
    {
        if (!i_Value)
            o_Out = nullptr;
        else if (!i_Value.Path().empty())
            o_Out = i_Value.Path();
        else if (m_Templates)
            o_Out = Json{{"$template", IndexOf(*m_Templates, i_Value.Shared())}};
        else
            o_Out = nullptr;
    }

  private:
    template <class T> static std::size_t IndexOf(std::vector<T>& io_List, const T& i_Value)
    {
        auto it = std::find(io_List.begin(), io_List.end(), i_Value);
        if (it != io_List.end()) return static_cast<std::size_t>(it - io_List.begin());
        io_List.push_back(i_Value);
        return io_List.size() - 1;
    }

    const GameObject& m_Root;
    const ComponentRegistry& m_Registry;
    std::vector<ObjectRef>* m_Externals;
    std::vector<std::shared_ptr<const Template>>* m_Templates;
    std::string m_Source;
};
} // namespace

// ---------------------------------------------------------------------------------------------
// [Library]
// ---------------------------------------------------------------------------------------------

namespace
{
std::vector<TemplateLibrary*>& LibraryStack()
{
    static std::vector<TemplateLibrary*> s_Stack;
    return s_Stack;
}
} // namespace

TemplateLibrary::TemplateLibrary(const ComponentRegistry& i_Registry)
    : m_Registry(&i_Registry), m_Stacked(true)
{
    LibraryStack().push_back(this);
}

TemplateLibrary::TemplateLibrary(ProcessDefault) : m_Registry(&ComponentRegistry::Global()), m_Stacked(false)
{
}

TemplateLibrary::~TemplateLibrary()
{
    if (m_Stacked) std::erase(LibraryStack(), this);
}

TemplateLibrary& TemplateLibrary::Current()
{
    if (!LibraryStack().empty()) return *LibraryStack().back();
    static TemplateLibrary s_Default{ProcessDefault{}};
    return s_Default;
}

std::shared_ptr<const Template> LoadTemplate(std::string_view i_AssetPath)
{
    return TemplateLibrary::Current().Load(i_AssetPath);
}

bool TemplateLibrary::IsCached(std::string_view i_AssetPath) const
{
    return m_Cache.find(ResolveAssetPath(i_AssetPath).string()) != m_Cache.end();
}

std::shared_ptr<const Template> TemplateLibrary::Load(std::string_view i_AssetPath)
{
    const std::string file = ResolveAssetPath(i_AssetPath).string();
    if (auto it = m_Cache.find(file); it != m_Cache.end()) return it->second;

    const std::string asset(i_AssetPath);
    auto loading =
        std::find_if(m_Loading.begin(), m_Loading.end(), [&](const auto& l) { return l.first == file; });
    if (loading != m_Loading.end())
    {
        std::string chain;
        for (auto it = loading; it != m_Loading.end(); ++it)
            chain += it->second + " -> ";
        throw AssetError(asset, "", "template nests itself: " + chain + asset);
    }

    m_Loading.emplace_back(file, asset);
    struct PopOnExit
    {
        std::vector<std::pair<std::string, std::string>>& loading;
        ~PopOnExit() { loading.pop_back(); }
    } pop{m_Loading};

    const Json json = ReadJsonFile(i_AssetPath);
    auto loaded = ParseDocument(json, asset, asset, {}, {});
    m_Cache.emplace(file, loaded);
    return loaded;
}

std::shared_ptr<const Template> TemplateLibrary::Parse(const Json& i_Json, std::string i_Source)
{
    return ParseDocument(i_Json, std::move(i_Source), {}, {}, {});
}

std::shared_ptr<const Template> TemplateLibrary::Parse(const nlohmann::json& i_Json, std::string i_Source)
{
    return ParseDocument(Json::parse(i_Json.dump()), std::move(i_Source), {}, {}, {});
}

std::shared_ptr<const Template> TemplateLibrary::ParseText(std::string_view i_Text, std::string i_Source)
{
    const Json json = ParseJson(i_Text, i_Source);
    return ParseDocument(json, std::move(i_Source), {}, {}, {});
}

std::shared_ptr<const Template>
TemplateLibrary::ParseDocument(const Json& i_Json, std::string i_Source, std::string i_AssetPath,
                               std::vector<ObjectRef> i_Externals,
                               std::vector<std::shared_ptr<const Template>> i_ExternalTemplates)
{
    std::shared_ptr<Template> t(new Template());
    t->m_Source = std::move(i_Source);
    t->m_AssetPath = std::move(i_AssetPath);
    t->m_Externals = std::move(i_Externals);
    t->m_ExternalTemplates = std::move(i_ExternalTemplates);
    detail::TemplateParser parser(*t, *this);
    t->m_Root = std::make_unique<detail::TemplateNode>(parser.ParseNode(i_Json, "", true));

    // The trial build: reads every field, resolves every path and loads every template field, in a
    // scene of its own that is thrown away with all it holds.
    Scene trial;
    detail::TemplateBuilder builder(*t, trial, this);
    builder.Build(nullptr, true);
    return t;
}

void TemplateLibrary::Write(GameObject& i_Root, Json& o_Json) const
{
    TreeWriter writer(i_Root, *m_Registry, nullptr, nullptr);
    writer.WriteObject(i_Root, o_Json, "");
}

std::shared_ptr<const Template> TemplateLibrary::Capture(GameObject& i_Root)
{
    std::vector<ObjectRef> externals;
    std::vector<std::shared_ptr<const Template>> templates;
    TreeWriter writer(i_Root, *m_Registry, &externals, &templates);
    Json json;
    writer.WriteObject(i_Root, json, "");
    return ParseDocument(json, writer.Source(), {}, std::move(externals), std::move(templates));
}

// ---------------------------------------------------------------------------------------------
// [Instantiate]
// ---------------------------------------------------------------------------------------------

namespace
{
GameObject& Build(const Template& i_Template, Scene& io_Scene, GameObject* i_Parent,
                  const glm::vec3* i_Position, const glm::quat* i_Rotation)
{
    detail::TemplateBuilder builder(i_Template, io_Scene, nullptr);
    GameObject* root = nullptr;
    try
    {
        root = &builder.Build(i_Parent, true);
        if (i_Position) root->GetTransform().SetPosition(*i_Position);
        if (i_Rotation) root->GetTransform().SetRotation(*i_Rotation);
    }
    catch (...)
    {
        // Nothing of a half-built copy has woken up; removing it leaves the scene as it was.
        if (GameObject* partial = builder.Root()) io_Scene.DestroyImmediate(*partial);
        throw;
    }
    io_Scene.FinishConstruction(*root);
    return *root;
}

Scene& SceneFor(GameObject* i_Parent)
{
    return i_Parent ? i_Parent->GetScene() : CurrentScene();
}
} // namespace

GameObject& Instantiate(const Template& i_Template, GameObject* i_Parent)
{
    return Build(i_Template, SceneFor(i_Parent), i_Parent, nullptr, nullptr);
}

GameObject& Instantiate(const Template& i_Template, const glm::vec3& i_Position, const glm::quat& i_Rotation,
                        GameObject* i_Parent)
{
    return Build(i_Template, SceneFor(i_Parent), i_Parent, &i_Position, &i_Rotation);
}

GameObject& Instantiate(const Template& i_Template, Scene& io_Scene, GameObject* i_Parent)
{
    return Build(i_Template, io_Scene, i_Parent, nullptr, nullptr);
}

GameObject& Instantiate(GameObject& i_Original, GameObject* i_Parent)
{
    const auto copy = TemplateLibrary::Current().Capture(i_Original);
    return Build(*copy, i_Parent ? i_Parent->GetScene() : i_Original.GetScene(), i_Parent, nullptr, nullptr);
}

GameObject& Instantiate(GameObject& i_Original, const glm::vec3& i_Position, const glm::quat& i_Rotation,
                        GameObject* i_Parent)
{
    const auto copy = TemplateLibrary::Current().Capture(i_Original);
    return Build(*copy, i_Parent ? i_Parent->GetScene() : i_Original.GetScene(), i_Parent, &i_Position,
                 &i_Rotation);
}

} // namespace engine
