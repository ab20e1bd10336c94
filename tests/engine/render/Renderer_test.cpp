/*
 * Checks how materials store properties and how renderers share or copy them. A shared material is
 * one object behind several renderers, so editing it shows on each of them; GetMaterial instead
 * gives a renderer its own copy on first use and returns that copy until a new shared material is
 * set.
 */
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace
{

using engine::Material;

TEST(Material, PropertiesReadBackAndMissingOnesReadAsDefaults)
{
    Material m("Body");
    EXPECT_FALSE(m.HasProperty("_Color"));
    EXPECT_EQ(m.GetColor("_Color"), engine::colors::Clear);
    EXPECT_EQ(m.GetFloat("_Desaturate"), 0.0f);
    // The default scale is 1, not 0, so an unset texture keeps its normal tiling.
    EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(1.0f));

    m.SetColor("_Color", engine::colors::Red);
    m.SetFloat("_Desaturate", 1.0f);
    m.SetFloat("_Desaturate", 0.25f); // overwrites, never duplicates
    // Setting only an offset, with no texture path, is enough for the property to exist.
    m.SetTextureOffset("_MainTex", {0.5f, 0.0f});
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_Desaturate"));
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_EQ(m.MainColor(), engine::colors::Red);
    EXPECT_EQ(m.GetFloat("_Desaturate"), 0.25f);
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(0.5f, 0.0f));
    // Counting the visited entries shows a duplicate that GetFloat alone would hide.
    int floats = 0;
    m.ForEachFloat([&](const std::string&, float) { ++floats; });
    EXPECT_EQ(floats, 1);
}

TEST(Renderer, SharedMaterialsRecolourEveryUserAndInstancesOnlyTheirOwner)
{
    test::TestEngine t;
    auto& a = t.Scene().CreateObject("a").AddComponent<engine::MeshRenderer>();
    auto& b = t.Scene().CreateObject("b").AddComponent<engine::SkinnedMeshRenderer>();
    EXPECT_EQ(a.GetMaterial(), nullptr); // no slot: nothing to copy

    const engine::MaterialPtr shared = Material::Create("Borders");
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    shared->SetMainColor(engine::colors::Blue);
    EXPECT_EQ(b.SharedMaterial()->MainColor(), engine::colors::Blue);

    // This call makes the copy, so it has to come after the edit to blue for the later checks to
    // tell the two materials apart.
    const engine::MaterialPtr own = b.GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Name(), "Borders (Instance)");
    EXPECT_EQ(b.GetMaterial(), own) << "one instance per renderer";
    own->SetMainColor(engine::colors::Green);
    EXPECT_EQ(shared->MainColor(), engine::colors::Blue);
    EXPECT_EQ(a.SharedMaterial()->MainColor(), engine::colors::Blue);

    // A new shared material replaces the instance; the next GetMaterial copies the new one.
    const engine::MaterialPtr dead = Material::Create("Inactive");
    b.SetSharedMaterial(dead);
    EXPECT_FALSE(b.HasInstance());
    EXPECT_EQ(b.SharedMaterial(), dead);
    EXPECT_EQ(b.GetMaterial()->Name(), "Inactive (Instance)");
}

} // namespace
