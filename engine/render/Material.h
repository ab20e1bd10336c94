#pragma once
// Materials: the shader inputs of a renderer, held as data.
//
// A material is a shared asset: every renderer that names the same material asset holds the same
// `std::shared_ptr<Material>`, so changing "_Color" on it recolours all of them at once (the level
// tints its borders this way). A renderer that needs its own look asks for a per-renderer instance
// (`Renderer::GetMaterial`), which is a copy. Materials are values, not scene objects: copyable,
// never destroyed by the scene, alive while anything holds them.
//
// Properties are named like shader uniforms ("_Color", "_Desaturate", "_MainTex"). A material has
// the properties it was authored or later set with; there is no shader reflection. The few
// properties a material carries are kept in small flat lists, searched linearly.

#include "engine/math/Color.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

class Material
{
  public:
    Material() = default;
    explicit Material(std::string i_Name, std::string i_Shader = "Standard")
        : m_Name(std::move(i_Name)), m_Shader(std::move(i_Shader))
    {
    }

    /// A fresh shared material, for code that builds one instead of loading an asset.
    static std::shared_ptr<Material> Create(std::string i_Name, std::string i_Shader = "Standard")
    {
        return std::make_shared<Material>(std::move(i_Name), std::move(i_Shader));
    }
    /// A copy of `i_Source` named "<name> (Instance)", as a renderer's own instance is named.
    static std::shared_ptr<Material> InstanceOf(const Material& i_Source);

    const std::string& Name() const { return m_Name; }
    void SetName(std::string i_Name) { m_Name = std::move(i_Name); }
    /// The shader the window backend draws the material with.
    const std::string& Shader() const { return m_Shader; }
    void SetShader(std::string i_Shader) { m_Shader = std::move(i_Shader); }
    /// The asset path the material was loaded from ("" for one made in code or an instance).
    const std::string& AssetPath() const { return m_AssetPath; }
    void SetAssetPath(std::string i_Path) { m_AssetPath = std::move(i_Path); }

    /// True when the material has a colour, float, vector or texture property of that name.
    bool HasProperty(std::string_view i_Name) const;

    // -- colours ----------------------------------------------------------------------------------
    /// Sets (adding if needed) a colour property.
    void SetColor(std::string_view i_Name, const Color& i_Color) { Set(m_Colors, i_Name, i_Color); }
    /// The colour property, or transparent black when the material has none of that name.
    Color GetColor(std::string_view i_Name) const { return Get(m_Colors, i_Name, colors::Clear); }
    /// Shorthand for the main colour "_Color".
    Color MainColor() const { return GetColor(k_Color); }
    void SetMainColor(const Color& i_Color) { SetColor(k_Color, i_Color); }

    // -- floats -----------------------------------------------------------------------------------
    void SetFloat(std::string_view i_Name, float i_Value) { Set(m_Floats, i_Name, i_Value); }
    /// The float property, or 0 when the material has none of that name.
    float GetFloat(std::string_view i_Name) const { return Get(m_Floats, i_Name, 0.0f); }

    // -- vectors ----------------------------------------------------------------------------------
    void SetVector(std::string_view i_Name, const glm::vec4& i_Value) { Set(m_Vectors, i_Name, i_Value); }
    glm::vec4 GetVector(std::string_view i_Name) const { return Get(m_Vectors, i_Name, glm::vec4(0.0f)); }

    // -- textures ---------------------------------------------------------------------------------
    /// Binds a texture asset path to a texture property ("_MainTex").
    void SetTexture(std::string_view i_Name, std::string i_Path);
    /// The texture path bound to the property, or "" when none.
    const std::string& GetTexture(std::string_view i_Name) const;
    /// UV offset of a texture property (scrolling textures write it every frame).
    void SetTextureOffset(std::string_view i_Name, const glm::vec2& i_Offset);
    glm::vec2 GetTextureOffset(std::string_view i_Name) const;
    void SetTextureScale(std::string_view i_Name, const glm::vec2& i_Scale);
    /// UV scale of a texture property; (1, 1) when never set.
    glm::vec2 GetTextureScale(std::string_view i_Name) const;

    /// Names of the properties in the order they were first set, per kind (for the backend and
    /// for saving).
    template <class F> void ForEachColor(F&& f) const
    {
        for (const auto& [name, value] : m_Colors) f(name, value);
    }
    template <class F> void ForEachFloat(F&& f) const
    {
        for (const auto& [name, value] : m_Floats) f(name, value);
    }

    static constexpr std::string_view k_Color = "_Color";

  private:
    struct TextureSlot
    {
        std::string path;
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
    };

    template <class T> using Table = std::vector<std::pair<std::string, T>>;

    template <class T> static void Set(Table<T>& io_Table, std::string_view i_Name, const T& i_Value)
    {
        for (auto& [name, value] : io_Table)
            if (name == i_Name)
            {
                value = i_Value;
                return;
            }
        io_Table.emplace_back(std::string(i_Name), i_Value);
    }
    template <class T> static T Get(const Table<T>& i_Table, std::string_view i_Name, const T& i_Default)
    {
        for (const auto& [name, value] : i_Table)
            if (name == i_Name) return value;
        return i_Default;
    }
    TextureSlot& Slot(std::string_view i_Name);
    const TextureSlot* FindSlot(std::string_view i_Name) const;

    std::string m_Name;
    std::string m_Shader = "Standard";
    std::string m_AssetPath;
    Table<Color> m_Colors;
    Table<float> m_Floats;
    Table<glm::vec4> m_Vectors;
    Table<TextureSlot> m_Textures;
};

/// How renderers and graphics hold materials: shared, alive while anything holds them.
using MaterialPtr = std::shared_ptr<Material>;

} // namespace engine
