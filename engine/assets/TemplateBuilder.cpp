// Template building: one copy of a template in a scene, whole before any hook runs. The same builder
// makes the trial copy at load time (which reports every error up front) and every Instantiate.
//
// Sections: [Paths] [Building] [Instantiate]

#include "engine/assets/TemplateInternal.h"

#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine
{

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
} // namespace

// ---------------------------------------------------------------------------------------------
// [Building]
// ---------------------------------------------------------------------------------------------

namespace detail
{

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
        CheckFields();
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
            if (m_Loading) m_Built.push_back({&component, &entry.jsonPath});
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

    /// The trial build asks every component of this document what its fields got wrong; nested
    /// templates answered when they loaded.
    void CheckFields() const
    {
        for (const auto& [component, jsonPath] : m_Built)
            if (const std::optional<Component::FieldProblem> problem = component->CheckLoadedFields())
                throw AssetError(m_Template.m_Source, *jsonPath + "/" + problem->field, problem->problem);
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
    std::vector<std::pair<const Component*, const std::string*>> m_Built; // trial build only
};

void BuildTrialCopy(const Template& i_Template, TemplateLibrary& io_Library)
{
    Scene trial;
    TemplateBuilder builder(i_Template, trial, &io_Library);
    builder.Build(nullptr, true);
}

} // namespace detail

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
