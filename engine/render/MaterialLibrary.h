#pragma once
// The material assets: one shared Material per asset path.
//
// A material file is a JSON object (every key optional):
//   {
//     "Shader": "Standard",
//     "Colors":   { "_Color": [1, 0.5, 0, 1] },             colours as [r, g, b, a] or "#RRGGBB(AA)"
//     "Floats":   { "_Desaturate": 0 },
//     "Vectors":  { "_Wind": [0, 1, 0, 0] },
//     "Textures": { "_MainTex": { "Path": "textures/cells.png", "Offset": [0, 0], "Scale": [1, 1] } }
//   }
// Its name is the file's stem. Every renderer or graphic that names the same path shares the one
// loaded material, so recolouring it recolours them all (a renderer's own copy is GetMaterial()).
//
// Component fields hold materials as asset paths ("" for none); ReflectMaterial reads and writes such
// a field. A material made in code has no path and is written as "".

#include "engine/render/Material.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Reflector;

class MaterialLibrary
{
  public:
    /// The process-wide library.
    static MaterialLibrary& Current();

    /// The material at an asset path: registered earlier, or loaded from its file on first use and
    /// kept. Throws AssetError when the file is missing or malformed (nothing is kept then).
    MaterialPtr Load(std::string_view i_AssetPath);
    /// The material registered or loaded under the path, or null; never loads.
    MaterialPtr Find(std::string_view i_AssetPath) const;
    /// Makes `i_Material` the material of the path (tests and code-built content); records the path
    /// on it.
    void Register(std::string_view i_AssetPath, MaterialPtr i_Material);
    /// Forgets every material; holders keep theirs alive.
    void Clear() { m_Materials.clear(); }

  private:
    std::map<std::string, MaterialPtr, std::less<>> m_Materials;
};

/// Reads or writes a material field as its asset path.
void ReflectMaterial(Reflector& io_Reflector, std::string_view i_Field, MaterialPtr& io_Material);
/// Reads or writes a list of material fields as an array of asset paths.
void ReflectMaterials(Reflector& io_Reflector, std::string_view i_Field,
                      std::vector<MaterialPtr>& io_Materials);

} // namespace engine
