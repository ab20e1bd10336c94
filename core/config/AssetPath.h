#pragma once
// A reference to another asset (a level or character template, a material, a sprite, a second
// configuration asset) kept as its path relative to the asset root, "levels/Level1.json".
//
// Configuration records hold paths rather than loaded assets: reading the configuration must not
// load, or even require, the dozens of templates and images it names. The module that uses a
// reference loads it at that moment (a template through the template library, a sprite through
// the renderer), so a missing file is reported by the one feature that needs it.
// In JSON an asset path is a string; "" means none.

#include "engine/assets/Reflector.h"

#include <string>
#include <utility>

namespace TavrinSDKSlim
{

class AssetPath
{
  public:
    AssetPath() = default;
    AssetPath(std::string i_Path) : m_Path(std::move(i_Path)) {}
    AssetPath(const char* i_Path) : m_Path(i_Path ? i_Path : "") {}

    /// The path relative to the asset root; empty for none.
    const std::string& Path() const { return m_Path; }
    bool IsEmpty() const { return m_Path.empty(); }
    explicit operator bool() const { return !m_Path.empty(); }

    bool operator==(const AssetPath&) const = default;

  private:
    std::string m_Path;
};

} // namespace TavrinSDKSlim

namespace engine
{
/// An asset path reads and writes as a JSON string.
template <> void Reflector::Value<TavrinSDKSlim::AssetPath>(TavrinSDKSlim::AssetPath& io_Value);
} // namespace engine
