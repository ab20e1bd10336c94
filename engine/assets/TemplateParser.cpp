// Template parsing: a JSON document into nodes. Only the structure is checked here (objects, arrays,
// names, component type names, nested templates); component fields are read and checked by the trial
// build that follows (TemplateBuilder.cpp).

#include "engine/assets/JsonAsset.h"
#include "engine/assets/TemplateInternal.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>

namespace engine::detail
{

namespace
{
/// Reads the keys of one JSON object by name and reports the keys nobody read as warnings.
class KeyReader
{
  public:
    // Keeps references to the object, source and path, so all three must outlive the reader.
    // m_Taken has one flag per member, in iteration order.
    KeyReader(const Json& i_Object, const std::string& i_Source, const std::string& i_Path,
              std::vector<std::string>* o_Warnings)
        : m_Object(i_Object), m_Source(i_Source), m_Path(i_Path), m_Warnings(o_Warnings),
          m_Taken(i_Object.size(), false)
    {
    }

    // Returns a pointer into the document, or nullptr when the key is absent. The scan counts
    // positions because the flag to set is found by index; taking the same key twice is harmless.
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

    // An absent key gives nullopt, which lets a node tell "not given" from a default value. A key
    // whose value is null counts as present and goes to the Reflector.
    template <class T> std::optional<T> Read(std::string_view i_Key)
    {
        const Json* value = Take(i_Key);
        if (!value) return std::nullopt;
        T out{};
        Reflector::ForReading(*value, m_Source, nullptr, nullptr, ChildPath(m_Path, i_Key)).Value(out);
        return out;
    }

    // Call this after the last Take or Read, since a key not yet taken is reported as unknown. For
    // an unread "colour" in the first child of the root, the warning carries the path
    // "/children/0/colour".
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
    // m_Source refers to the template's own string, so the template must outlive the parser and
    // keep its source unchanged meanwhile.
    TemplateParser(Template& io_Template, TemplateLibrary& io_Library)
        : m_Template(io_Template), m_Library(io_Library), m_Source(io_Template.m_Source)
    {
    }

    // Parses one object and, by recursion, its children. An object with "template" becomes a
    // nested copy and returns early; only the others read components and children.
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
                // This can re-enter the parser for another file: Load parses an uncached template
                // completely, with its own trial build, before returning. The cycle check in Load
                // is what ends the recursion when templates nest each other.
                node.nested = m_Library.Load(asset);
            }
            catch (const AssetError& e)
            {
                // Wrapping the error adds where the nesting stands in this document and keeps the
                // inner message. With several levels of nesting, each level adds its own place.
                throw AssetError(m_Source, path, "cannot load template \"" + asset + "\": " + e.what());
            }
            keys.Finish(); // components or children next to "template" are not read: they are reported
            return node;
        }

        // Nested copies have already returned, so they may lack a name and leave it unset. Here
        // the root falls back to the stem of its source, so "ui/button.json" gives "button" and an
        // empty source gives "GameObject"; a child without a name is an error.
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
            // Children keep their document order, and passing false makes a name compulsory for
            // each child that is not a nested copy.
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

    // Parts missing from the object stay unset in the node, so a nested copy overrides only the
    // parts it gives.
    void ParseTransform(const Json& i_Json, const std::string& i_Path, TemplateNode& io_Node)
    {
        RequireObject(i_Json, i_Path);
        KeyReader keys(i_Json, m_Source, i_Path, &m_Template.m_Warnings);
        io_Node.position = keys.Read<glm::vec3>("position");
        io_Node.rotation = keys.Read<glm::quat>("rotation");
        // A single number scales all axes alike: 2 becomes (2, 2, 2). An array must have exactly
        // three entries, so [1, 2] is rejected here; the entries themselves are left to the
        // Reflector.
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

    // No KeyReader is used, because keys other than "type" and "enabled" belong to the component
    // and cannot be judged here.
    TemplateComponent ParseComponent(const Json& i_Json, const std::string& i_Path)
    {
        RequireObject(i_Json, i_Path);
        TemplateComponent component;
        component.jsonPath = i_Path;
        auto type = i_Json.find("type");
        if (type == i_Json.end()) throw AssetError(m_Source, i_Path, "a component needs a \"type\"");
        const std::string typePath = ChildPath(i_Path, "type");
        Reflector::ForReading(*type, m_Source, nullptr, nullptr, typePath).Value(component.type);
        // The add function is looked up once and kept in the node, so a component type must be
        // registered before a template using it is parsed.
        component.add = m_Library.Registry().Find(component.type);
        if (!component.add)
            throw AssetError(m_Source, typePath, "unknown component type \"" + component.type + "\"");
        // Without the key, the component keeps its default of enabled.
        if (auto enabled = i_Json.find("enabled"); enabled != i_Json.end())
            Reflector::ForReading(*enabled, m_Source, nullptr, nullptr, ChildPath(i_Path, "enabled"))
                .Value(component.enabled);
        // This has to be a copy: the document is a local variable in Load and is gone once parsing
        // ends, while the node's fields are read again for each copy of the template.
        component.entry = i_Json;
        return component;
    }

    Template& m_Template;
    TemplateLibrary& m_Library;
    const std::string& m_Source;
};

TemplateNode ParseTemplateRoot(Template& io_Template, TemplateLibrary& io_Library, const Json& i_Json)
{
    // The empty string is the JSON pointer of the whole document; paths below it grow from there,
    // such as "/children/0/components/1".
    TemplateParser parser(io_Template, io_Library);
    return parser.ParseNode(i_Json, "", true);
}

} // namespace engine::detail
