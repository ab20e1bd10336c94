/*
 * Checks that a JSON template becomes working render components, and that those components can be
 * written back and parsed again. The fixture registers the component types and writes a material
 * file; the tests then parse text into a template, instantiate it and inspect the resulting
 * objects. Two kinds of reference are kept apart throughout: materials are shared assets compared
 * by pointer, while bones and camera targets must resolve inside each copy. The last test covers
 * the error raised for a material that cannot be read.
 */
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiToolkitComponents.h"
#include "engine/assets/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"

#include "support/TempAssets.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

// Object references are paths from the template's root, such as "Hips/Head". Hips and Camera are
// children listed after the components that name them, so resolving a reference needs the whole
// hierarchy.
constexpr const char* k_Character = R"({
  "name": "Character",
  "components": [
    { "type": "SkinnedMeshRenderer", "Mesh": "meshes/Blob.mesh", "Materials": ["materials/Body.json"],
      "Bones": ["Hips", "Hips/Head"], "RootBone": "Hips" },
    { "type": "Outline", "Width": 1.5, "Color": [0, 0, 0, 1], "Mode": "OutlineVisible" },
    { "type": "ParticleSystem", "Looping": false, "PlayOnAwake": false, "StartLifetime": { "Min": 0.5, "Max": 1 },
      "SimulationSpace": "World", "MaxParticles": 40, "RateOverTime": 0,
      "Bursts": [ { "Time": 0, "MinCount": 12, "MaxCount": 12 } ],
      "Shape": { "Type": "Cone", "Angle": 10, "Radius": 0.2 } }
  ],
  "children": [
    { "name": "Hips", "children": [ { "name": "Head" } ],
      "components": [ { "type": "TrailRenderer", "Time": 0.25, "Emitting": false, "Capacity": 64 } ] },
    { "name": "Camera", "components": [
      { "type": "Camera", "FieldOfView": 40, "ClearFlags": "SolidColor", "FollowTarget": "Hips",
        "LookAtTarget": "Hips/Head", "FollowOffset": [12, 1, 0], "Damping": 0.4 } ] }
  ]
})";

struct RenderTemplateFixture : ::testing::Test
{
    test::TempAssets assets;
    test::TestEngine t;
    engine::ComponentRegistry registry;
    // Built from the registry, so it must be declared after it; the component types are added
    // later, in the constructor body, before any test parses a template.
    engine::TemplateLibrary library{registry};

    RenderTemplateFixture()
    {
        engine::RegisterPhysicsComponents(registry);
        engine::RegisterAudioComponents(registry);
        engine::RegisterRenderComponents(registry);
        engine::RegisterUiToolkitComponents(registry);
        // Written before any template is parsed, because the templates name this file by its path.
        assets.Write("materials/Body.json", R"({ "Shader": "Toon", "Colors": { "_Color": "#336699" },
                                               "Floats": { "_Desaturate": 0 },
                                               "Textures": { "_MainTex": { "Path": "tex/body.png", "Scale": [2, 2] } } })");
    }
    // The material library is reached through a global accessor and would otherwise carry this
    // test's materials into the next one.
    ~RenderTemplateFixture() override { engine::MaterialLibrary::Current().Clear(); }
};

TEST_F(RenderTemplateFixture, ACharacterTemplateSharesItsMaterialAndKeepsItsReferences)
{
    auto tmpl = library.ParseText(k_Character, "character");
    engine::GameObject& a = engine::Instantiate(*tmpl);
    engine::GameObject& b = engine::Instantiate(*tmpl);
    // Moved before the first tick, so the camera check below shows that following starts from the
    // target's current position and not from its authored one.
    a.FindPath("Hips")->GetTransform().SetPosition({0, 2, 3});

    auto& mesh = *a.GetComponent<engine::SkinnedMeshRenderer>();
    const engine::MaterialPtr& body = mesh.SharedMaterial();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Name(), "Body");
    EXPECT_EQ(body->Shader(), "Toon");
    // "#336699" is read as the hex bytes 0x33, 0x66 and 0x99.
    EXPECT_EQ(body->MainColor(), engine::Color32(0x33, 0x66, 0x99));
    EXPECT_TRUE(body->HasProperty("_Desaturate"));
    EXPECT_EQ(body->GetTexture("_MainTex"), "tex/body.png");
    EXPECT_EQ(body->GetTextureScale("_MainTex"), glm::vec2(2.0f));
    EXPECT_EQ(b.GetComponent<engine::SkinnedMeshRenderer>()->SharedMaterial(), body) << "one asset, shared";

    ASSERT_EQ(mesh.Bones().size(), 2u);
    // Comparing with a path lookup under a catches a reference that points into b or into the
    // template.
    EXPECT_EQ(mesh.Bones()[1].Get(), a.FindPath("Hips/Head")) << "each copy's own bones";
    EXPECT_EQ(mesh.RootBone().Get(), a.FindPath("Hips"));

    auto& outline = *a.GetComponent<engine::Outline>();
    EXPECT_EQ(outline.Mode(), engine::Outline::eMode::OutlineVisible);
    EXPECT_FLOAT_EQ(outline.Width(), 1.5f);

    auto& ps = *a.GetComponent<engine::ParticleSystem>();
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(ps.Capacity(), 40u);
    EXPECT_EQ(ps.Shape().type, engine::eParticleShape::Cone);
    ps.Play();
    t.Tick(0.02);
    // The rate is 0 and the burst's minimum and maximum are both 12, so the count is exact; it
    // also fits within the 40 slots.
    EXPECT_EQ(ps.ParticleCount(), 12u);

    auto& trail = *a.FindPath("Hips")->GetComponent<engine::TrailRenderer>();
    EXPECT_EQ(trail.Capacity(), 64u);
    EXPECT_FALSE(trail.Emitting());

    auto& camera = *a.FindPath("Camera")->GetComponent<engine::Camera>();
    EXPECT_EQ(camera.FollowTarget().Get(), a.FindPath("Hips"));
    EXPECT_EQ(camera.LookAtTarget().Get(), a.FindPath("Hips/Head"));
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 40.0f);
    // Hips at (0, 2, 3) plus the offset (12, 1, 0) gives (12, 3, 3). With damping of 0.4, a camera
    // easing in from elsewhere would not be there after a single tick.
    const glm::vec3 p = a.FindPath("Camera")->GetTransform().Position();
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);
    EXPECT_NEAR(p.y, 3.0f, 1e-4f) << "a new copy starts on its target";
}

TEST_F(RenderTemplateFixture, WrittenRenderersReadBackTheSame)
{
    engine::GameObject& a = engine::Instantiate(*library.ParseText(k_Character, "character"));
    // Changes the live object away from the template's 12, so reading back 4 proves that Write
    // saves current state rather than the authored text.
    a.GetComponent<engine::ParticleSystem>()->Bursts()[0].SetCount(4);
    engine::Json written;
    library.Write(a, written);
    engine::GameObject& copy = engine::Instantiate(*library.Parse(written, "written"));

    // Pointer equality means that the written form refers to the material asset instead of
    // embedding a copy of its values.
    EXPECT_EQ(copy.GetComponent<engine::SkinnedMeshRenderer>()->SharedMaterial(),
              a.GetComponent<engine::SkinnedMeshRenderer>()->SharedMaterial());
    // The reference must survive as a path and resolve again under the new root, not lead back to
    // a.
    EXPECT_EQ(copy.GetComponent<engine::SkinnedMeshRenderer>()->Bones()[0].Get(), copy.FindPath("Hips"));
    auto& ps = *copy.GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(ps.Bursts()[0].minCount, 4);
    EXPECT_EQ(ps.SimulationSpace(), engine::eSimulationSpace::World);
    EXPECT_FLOAT_EQ(ps.StartLifetime().max, 1.0f);
    EXPECT_EQ(copy.FindPath("Camera")->GetComponent<engine::Camera>()->FollowTarget().Get(), copy.FindPath("Hips"));
}

TEST_F(RenderTemplateFixture, AMalformedMaterialIsAnAuthoringError)
{
    // The file is valid JSON, but "blue" is not a colour in the hex form used by Body.json, so the
    // failure comes from reading the value and not from parsing the text.
    assets.Write("materials/Bad.json", R"({ "Colors": { "_Color": "blue" } })");
    const char* json = R"({ "name": "Prop", "components": [ { "type": "MeshRenderer",
                           "Materials": ["materials/Body.json", "materials/Bad.json"] } ] })";
    try
    {
        library.ParseText(json, "prop");
        // Reached only if parsing succeeds; without it, a missing exception would let the test
        // pass on to the last check.
        FAIL() << "expected an asset error";
    }
    catch (const engine::AssetError& e)
    {
        // The error is filed under the name given to ParseText, with the index of the bad entry in
        // its JSON path. The good material at index 0 makes that index meaningful, and the message
        // names the material file itself.
        EXPECT_EQ(e.File(), "prop");
        EXPECT_NE(e.JsonPath().find("Materials/1"), std::string::npos) << e.JsonPath();
        EXPECT_NE(std::string(e.what()).find("materials/Bad.json"), std::string::npos) << e.what();
    }
    // A failed load must leave no half-read material behind for a later lookup to find.
    EXPECT_EQ(engine::MaterialLibrary::Current().Find("materials/Bad.json"), nullptr);
}

} // namespace
