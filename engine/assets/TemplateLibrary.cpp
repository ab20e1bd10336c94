// The template library: the current library (a stack of live ones over a process default), its cache
// by resolved file path, the guard against templates that nest themselves, and the parse entry points.

#include "engine/assets/JsonAsset.h"
#include "engine/assets/TemplateInternal.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine
{

namespace
{
// A function-local static is built on first use, so even a library constructed during static
// initialisation finds a ready stack.
std::vector<TemplateLibrary*>& LibraryStack()
{
    static std::vector<TemplateLibrary*> s_Stack;
    return s_Stack;
}
} // namespace

TemplateLibrary::TemplateLibrary(const ComponentRegistry& i_Registry)
    : m_Registry(&i_Registry), m_Stacked(true)
{
    // The newest live library becomes the current one. The stack holds plain addresses and owns
    // nothing.
    LibraryStack().push_back(this);
}

TemplateLibrary::TemplateLibrary(ProcessDefault) : m_Registry(&ComponentRegistry::Global()), m_Stacked(false)
{
}

TemplateLibrary::~TemplateLibrary()
{
    // Erasing by value instead of popping the top lets libraries be destroyed in an order other
    // than the reverse of their construction.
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
    // The key is built as in Load, so spellings that resolve to the same path share one entry.
    return m_Cache.find(ResolveAssetPath(i_AssetPath).string()) != m_Cache.end();
}

std::shared_ptr<const Template> TemplateLibrary::Load(std::string_view i_AssetPath)
{
    const std::string file = ResolveAssetPath(i_AssetPath).string();
    if (auto it = m_Cache.find(file); it != m_Cache.end()) return it->second;

    const std::string asset(i_AssetPath);
    // The cache cannot reveal a cycle, because an entry is added only after its parse ends;
    // m_Loading lists the files still being parsed. If a nests b and b nests a, the list holds a
    // and b when a is asked for again, and the message reads "a -> b -> a".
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
    // The destructor also runs when reading or parsing throws. Without it a failed file would stay
    // listed, and its next load would be reported as nesting itself.
    struct PopOnExit
    {
        std::vector<std::pair<std::string, std::string>>& loading;
        ~PopOnExit() { loading.pop_back(); }
    } pop{m_Loading};

    const Json json = ReadJsonFile(i_AssetPath);
    auto loaded = ParseDocument(json, asset, asset, {}, {});
    // Reached only after a successful parse and trial build, so a failed load is tried afresh next
    // time.
    m_Cache.emplace(file, loaded);
    return loaded;
}

std::shared_ptr<const Template> TemplateLibrary::Parse(const Json& i_Json, std::string i_Source)
{
    return ParseDocument(i_Json, std::move(i_Source), {}, {}, {});
}

std::shared_ptr<const Template> TemplateLibrary::Parse(const nlohmann::json& i_Json, std::string i_Source)
{
    // The two JSON types differ, so the value crosses over as text.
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
    // The source and the external lists must be set before this: the parser binds to m_Source for
    // its messages, and the trial build reads the template, including the root assigned here. If
    // either step throws, the half-built template is dropped.
    t->m_Root = std::make_unique<detail::TemplateNode>(detail::ParseTemplateRoot(*t, *this, i_Json));
    detail::BuildTrialCopy(*t, *this);
    return t;
}

} // namespace engine
