#pragma once
// Internal to engine/assets: what a reflector asks of the loader that drives it. A template copy
// defers reference paths until the whole copy exists and supplies the templates it depends on; a
// writer turns targets back into paths. Game code never implements these.

#include "engine/assets/Reflector.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine
{

class ReadContext
{
  public:
    virtual ~ReadContext() = default;
    /// A reference field read as the path `i_Path` at `i_JsonPath`; resolved against the copy's root
    /// once the copy is built. Throws AssetError where references are not allowed.
    virtual void DeferReference(const RefBinding& i_Binding, std::string i_Path, std::string i_JsonPath) = 0;
    /// An outside target recorded when a live tree was written ({"$external": index}); nullptr when the
    /// index is unknown here.
    virtual const ObjectRef* External(std::size_t i_Index) const = 0;
    /// The template at an asset path (loaded or cached). Throws AssetError.
    virtual std::shared_ptr<const Template> LoadTemplate(const std::string& i_AssetPath) = 0;
    /// A template without an asset path recorded when a live tree was written ({"$template": index}).
    virtual std::shared_ptr<const Template> ExternalTemplate(std::size_t i_Index) const = 0;
};

class WriteContext
{
  public:
    virtual ~WriteContext() = default;
    /// Writes a reference to `i_Target` (nullptr: none) as a path, an outside reference or null.
    virtual void WriteReference(Json& o_Out, Object* i_Target) = 0;
    /// Writes a template reference as its asset path, an outside template or null.
    virtual void WriteTemplate(Json& o_Out, const TemplateRef& i_Value) = 0;
};

/// "null", "boolean", "integer", "number", "string", "array" or "object", with a short excerpt of
/// scalars ("string \"3\"") so the message shows what the author wrote.
std::string DescribeJson(const Json& i_Value);

/// The readable C++ name of a type ("engine::GameObject"), for messages.
std::string DemangledTypeName(const std::type_info& i_Type);

/// Appends one JSON pointer segment ("/" + the key with "~" and "/" escaped).
void AppendJsonPointer(std::string& io_Path, std::string_view i_Segment);

} // namespace engine
