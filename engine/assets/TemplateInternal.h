#pragma once
// Internals of templates shared by their source files; only Template*.cpp include it.
//   Template.cpp         Template and TemplateRef
//   TemplateParser.cpp   JSON documents into nodes, checking their structure
//   TemplateBuilder.cpp  copies of a template in a scene: the trial build at load, and Instantiate
//   TemplateWriter.cpp   live trees back into template JSON (Write, Capture)
//   TemplateLibrary.cpp  the current library, its cache by file, loading and parsing entry points

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReflectorContext.h"
#include "engine/assets/Template.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail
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

/// `i_Path` with one more JSON pointer segment: a key, or an array index.
inline std::string ChildPath(const std::string& i_Path, std::string_view i_Segment)
{
    std::string path = i_Path;
    AppendJsonPointer(path, i_Segment);
    return path;
}
inline std::string ChildPath(const std::string& i_Path, std::size_t i_Index)
{
    return ChildPath(i_Path, std::to_string(i_Index));
}

/// The root node of a template document, checking its structure; unknown keys go to the template's
/// warnings and nested templates are loaded through `io_Library`. Throws AssetError.
TemplateNode ParseTemplateRoot(Template& io_Template, TemplateLibrary& io_Library, const Json& i_Json);

/// The trial build of a freshly parsed template: reads every field, resolves every path and loads
/// every template field (recording them as the template's dependencies), in a scene of its own that
/// is thrown away with all it holds. Throws AssetError.
void BuildTrialCopy(const Template& i_Template, TemplateLibrary& io_Library);

} // namespace engine::detail
