/*
 * Loads materials from JSON files and keeps one shared instance per asset path in a map. Load asks
 * Find first; on a miss it reads the file into a MaterialFile, copies the values into a new
 * Material and hands that to Register. The two reflect functions at the end turn material pointers
 * into paths when writing, and paths back into shared materials, through Current().Load, when
 * reading.
 */
#include "engine/render/MaterialLibrary.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonAsset.h"
#include "engine/assets/Reflector.h"

#include <filesystem>

namespace engine
{

// The file layout of a material, in the reflector's terms.
struct MaterialFile
{
    struct Texture
    {
        std::string path;
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
        void Reflect(Reflector& r)
        {
            r.Field("Path", path);
            r.Field("Offset", offset);
            r.Field("Scale", scale);
        }
    };
    // Stays in force when the file has no "Shader" key.
    std::string shader = "Standard";
    std::vector<std::pair<std::string, glm::vec4>> colors;
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, glm::vec4>> vectors;
    std::vector<std::pair<std::string, Texture>> textures;
    void Reflect(Reflector& r)
    {
        r.Field("Shader", shader);
        r.Field("Colors", colors);
        r.Field("Floats", floats);
        r.Field("Vectors", vectors);
        r.Field("Textures", textures);
    }
};

MaterialLibrary& MaterialLibrary::Current()
{
    static MaterialLibrary s_Library;
    return s_Library;
}

MaterialPtr MaterialLibrary::Find(std::string_view i_AssetPath) const
{
    const auto it = m_Materials.find(i_AssetPath);
    return it == m_Materials.end() ? nullptr : it->second;
}

void MaterialLibrary::Register(std::string_view i_AssetPath, MaterialPtr i_Material)
{
    // A null material is stored too: Find then returns null, and Load goes to the file as if the
    // path were unknown.
    if (i_Material) i_Material->SetAssetPath(std::string(i_AssetPath));
    m_Materials[std::string(i_AssetPath)] = std::move(i_Material);
}

MaterialPtr MaterialLibrary::Load(std::string_view i_AssetPath)
{
    if (MaterialPtr known = Find(i_AssetPath)) return known;
    MaterialFile file;
    LoadRecord(i_AssetPath, file);
    // The stem drops folders and extension: "fx/Glow.json" gives the name "Glow".
    auto material = Material::Create(std::filesystem::path(i_AssetPath).stem().string(), file.shader);
    for (const auto& [name, value] : file.colors) material->SetColor(name, value);
    for (const auto& [name, value] : file.floats) material->SetFloat(name, value);
    for (const auto& [name, value] : file.vectors) material->SetVector(name, value);
    for (const auto& [name, texture] : file.textures)
    {
        material->SetTexture(name, texture.path);
        material->SetTextureOffset(name, texture.offset);
        material->SetTextureScale(name, texture.scale);
    }
    // Registered last, so an exception while reading or filling leaves no half-built entry in the
    // map.
    Register(i_AssetPath, material);
    return material;
}

namespace
{
MaterialPtr LoadForField(Reflector& io_Reflector, const std::string& i_Path)
{
    // An empty path stands for no material, so the library is not asked.
    if (i_Path.empty()) return nullptr;
    try
    {
        return MaterialLibrary::Current().Load(i_Path);
    }
    catch (const AssetError& e)
    {
        // Name the field that asked for the material as well as the material's own problem.
        throw AssetError(io_Reflector.Source(), std::string(io_Reflector.Path()),
                         "material \"" + i_Path + "\" cannot be loaded: " + e.what());
    }
}

std::string PathOf(const MaterialPtr& i_Material)
{
    return i_Material ? i_Material->AssetPath() : std::string();
}
} // namespace

void ReflectMaterial(Reflector& io_Reflector, std::string_view i_Field, MaterialPtr& io_Material)
{
    if (!io_Reflector.EnterField(i_Field)) return;
    std::string path = PathOf(io_Material);
    io_Reflector.Value(path);
    // Reading replaces the pointer, so an empty path clears it; when writing, the caller's
    // material stays as it was.
    if (io_Reflector.IsReading()) io_Material = LoadForField(io_Reflector, path);
    io_Reflector.Leave();
}

void ReflectMaterials(Reflector& io_Reflector, std::string_view i_Field, std::vector<MaterialPtr>& io_Materials)
{
    if (!io_Reflector.EnterField(i_Field)) return;
    std::vector<std::string> paths;
    for (const MaterialPtr& m : io_Materials) paths.push_back(PathOf(m));
    io_Reflector.Value(paths);
    if (io_Reflector.IsReading())
    {
        // Filled aside and moved in at the end, so a load that throws halfway leaves the caller's
        // list untouched.
        std::vector<MaterialPtr> loaded;
        for (std::size_t i = 0; i < paths.size(); ++i)
        {
            // Entered so that the path LoadForField puts in its error leads to this element, not
            // just the list.
            io_Reflector.EnterIndex(i);
            loaded.push_back(LoadForField(io_Reflector, paths[i]));
            io_Reflector.Leave();
        }
        io_Materials = std::move(loaded);
    }
    io_Reflector.Leave();
}

} // namespace engine
