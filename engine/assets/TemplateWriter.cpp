// Template writing: a live tree as template JSON, through every component's Reflect. Write gives the
// JSON; Capture parses it back into a template that keeps references leaving the tree.
//
// Sections: [Paths] [Writing] [Library entry points]

#include "engine/assets/TemplateInternal.h"

#include "engine/core/GameObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine
{

using detail::ChildPath;

// ---------------------------------------------------------------------------------------------
// [Paths]
// ---------------------------------------------------------------------------------------------

namespace
{
/// The path of `i_Object` from `i_Root` (which must be it or an ancestor), by names where they are
/// unambiguous and by "#index" where they are not.
std::string PathFrom(const GameObject& i_Root, const GameObject& i_Object)
{
    // Segments are gathered from the object upwards, so they are joined in reverse below. The root
    // itself yields no segments and thus an empty path.
    std::vector<std::string> segments;
    for (const GameObject* o = &i_Object; o != &i_Root; o = o->Parent())
    {
        const GameObject& parent = *o->Parent();
        const std::string& name = o->Name();
        // A name is used only if it reads back unambiguously: a '/' would split it, a leading '#'
        // would look like an index, and FindChild must return this very object. With children
        // Panel, Slot and Slot, if FindChild returns the first Slot, the second is written as
        // "#2".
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
} // namespace

// ---------------------------------------------------------------------------------------------
// [Writing]
// ---------------------------------------------------------------------------------------------

namespace
{
/// Writes a live tree as template JSON. With `io_Externals` given, targets outside the tree are kept
/// as {"$external": n} entries of that list (and templates without an asset path as {"$template": n});
/// without it they are written as null.
class TreeWriter final : public WriteContext
{
  public:
    // Both lists are borrowed and may be null. They are appended to while writing, so they must
    // outlive the writer's last call.
    TreeWriter(const GameObject& i_Root, const ComponentRegistry& i_Registry,
               std::vector<ObjectRef>* io_Externals,
               std::vector<std::shared_ptr<const Template>>* io_Templates)
        : m_Root(i_Root), m_Registry(i_Registry), m_Externals(io_Externals), m_Templates(io_Templates),
          m_Source("copy of " + i_Root.Name())
    {
    }

    const std::string& Source() const { return m_Source; }

    // Writes one object and its subtree in the layout ParseNode reads. The object is not const
    // because Reflect serves reading as well as writing. i_Path is used only to locate errors.
    void WriteObject(GameObject& i_Object, Json& o_Out, const std::string& i_Path)
    {
        o_Out = Json::object();
        o_Out["name"] = i_Object.Name();
        // Tag and active state are written only when they differ from the defaults, which absent
        // keys stand for.
        if (i_Object.Tag() != "Untagged") o_Out["tag"] = i_Object.Tag();
        if (!i_Object.ActiveSelf()) o_Out["active"] = false;
        const Transform& t = i_Object.GetTransform();
        // Value takes a variable it could also read into, so it is given local copies and not the
        // transform's own values.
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
                // An unregistered component stops the whole write. Leaving it out would lose it
                // silently, and without a type name it could not be read back.
                const std::string_view type = m_Registry.NameOf(component);
                if (type.empty())
                    throw AssetError(m_Source, ChildPath(ChildPath(i_Path, "components"), i),
                                     "component type " + DemangledTypeName(typeid(component)) +
                                         " is not registered");
                Json entry;
                // Passing this as the context routes reference and template fields to
                // WriteReference and WriteTemplate below.
                Reflector r = Reflector::ForWriting(entry, this);
                r.BeginRecord();
                // The type and enabled flag share one object with the component's own fields, so a
                // component must not reflect fields with these two names.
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
                // Children are written in sibling order, which keeps "#index" paths valid when the
                // JSON is parsed back.
                WriteObject(i_Object.Child(i), child, ChildPath(ChildPath(i_Path, "children"), i));
                children.push_back(std::move(child));
            }
        }
    }

    // A target inside the tree is written as the path of its object, even if it is a component, so
    // the path does not say which component was meant. An external entry keeps the target itself.
    // A null target fails both casts and is written as null.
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

    // An asset path comes first, since it can be loaded again later. Templates that were parsed
    // from text or captured have no path, so they need the list and become null without it.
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
    // Finds the value or appends it, so equal entries share a number. Writing targets A, B and A
    // gives 0, 1 and 0, and the list ends with two entries.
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
// [Library entry points]
// ---------------------------------------------------------------------------------------------

void TemplateLibrary::Write(GameObject& i_Root, Json& o_Json) const
{
    // Without lists, the JSON stands alone: references leaving the tree and templates without a
    // path become null.
    TreeWriter writer(i_Root, *m_Registry, nullptr, nullptr);
    writer.WriteObject(i_Root, o_Json, "");
}

std::shared_ptr<const Template> TemplateLibrary::Capture(GameObject& i_Root)
{
    std::vector<ObjectRef> externals;
    std::vector<std::shared_ptr<const Template>> templates;
    TreeWriter writer(i_Root, *m_Registry, &externals, &templates);
    Json json;
    // Writing fills both lists, so it must come before they are moved into the template. The
    // "$external" and "$template" numbers in the JSON mean something only together with these
    // lists.
    writer.WriteObject(i_Root, json, "");
    // The empty asset path keeps the capture out of the file cache. The trial build runs here too,
    // so Capture can throw AssetError.
    return ParseDocument(json, writer.Source(), {}, std::move(externals), std::move(templates));
}

} // namespace engine
