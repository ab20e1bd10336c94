// The GLES 3 renderer in a real window on a virtual display: each test builds a small scene, draws
// it and reads the frame back, checking colours where the camera (or the UI layout) says things are.

#include "engine/gles3/Gles3Renderer.h"
#include "engine/gles3/PngFile.h"

#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/math/Geometry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RawImage.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "support/TempAssets.h"
#include "support/WindowScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>

namespace
{

using engine::Color;
using engine::Rgba8;
using glm::vec3;

// 0.1 of 255 is 25.5, which is the 26 that k_Bg looks for in each channel.
const Color k_Background{0.1f, 0.1f, 0.1f, 1.0f};

std::string Describe(Rgba8 i_Pixel)
{
    std::ostringstream s;
    s << "(" << int(i_Pixel.r) << ", " << int(i_Pixel.g) << ", " << int(i_Pixel.b) << ")";
    return s.str();
}

/// Colour tests by what a lit or blended surface can be relied on to show.
struct Looks
{
    const char* name;
    // A predicate instead of a fixed colour, because lighting changes how bright a surface comes
    // out.
    std::function<bool(Rgba8)> test;
};
// The main channel only has to pass 90, which leaves room for shading, while the other two must
// stay below 40.
const Looks k_Red{"red", [](Rgba8 p) { return p.r > 90 && p.g < 40 && p.b < 40; }};
const Looks k_Green{"green", [](Rgba8 p) { return p.g > 90 && p.r < 40 && p.b < 40; }};
const Looks k_Blue{"blue", [](Rgba8 p) { return p.b > 90 && p.r < 40 && p.g < 40; }};
const Looks k_Yellow{"yellow", [](Rgba8 p) { return p.r > 150 && p.g > 150 && p.b < 80; }};
const Looks k_Magenta{"magenta", [](Rgba8 p) { return p.r > 150 && p.b > 150 && p.g < 60; }};
const Looks k_Cyan{"cyan", [](Rgba8 p) { return p.g > 150 && p.b > 150 && p.r < 60; }};
// Equal channels alone would also accept the background's 26 or plain black, so red must be above
// 50 as well.
const Looks k_Grey{"grey", [](Rgba8 p) { return p.r > 50 && std::abs(p.r - p.g) < 6 && std::abs(p.g - p.b) < 6; }};
const Looks k_Bg{"background", [](Rgba8 p) { return std::abs(p.r - 26) < 3 && std::abs(p.g - 26) < 3 && std::abs(p.b - 26) < 3; }};
const Looks k_Black{"black", [](Rgba8 p) { return p.r < 8 && p.g < 8 && p.b < 8; }};

::testing::AssertionResult Shows(const engine::RgbaImage& i_Frame, const glm::vec2& i_Point, const Looks& i_Looks)
{
    // Projected points are fractional, so they are rounded to the nearest pixel before the lookup.
    const glm::ivec2 at(glm::round(i_Point));
    const Rgba8 pixel = i_Frame.PixelAtScreen(at.x, at.y);
    if (i_Looks.test(pixel)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << at.x << ", " << at.y << ") expected " << i_Looks.name << ", got "
                                         << Describe(pixel);
}
// Wraps EXPECT_TRUE so that a failure is reported at the caller's line and a message can still be
// streamed after it. The vec2 conversion lets callers pass the vec3 that Screen returns, dropping
// its depth.
#define EXPECT_LOOKS(frame, point, looks) EXPECT_TRUE(Shows((frame), glm::vec2(point), (looks)))

// Makes a new material per call, so changing one object's material cannot affect another's. The
// "_Desaturate" value is set only when it is above zero, which leaves ordinary materials at their
// default.
engine::MaterialPtr Colored(const Color& i_Color, float i_Desaturate = 0.0f)
{
    auto m = engine::Material::Create("test");
    m->SetMainColor(i_Color);
    if (i_Desaturate > 0.0f) m->SetFloat("_Desaturate", i_Desaturate);
    return m;
}

/// A window with a camera at (0, 1, 0) looking along +X, the side view of the arena.
struct WorldScene : ::testing::Test
{
    // The window has to be ready before the scene is touched, and the ASSERT ends the setup if it
    // is not. The camera looks along +X, so a larger x is farther away, y is up, and z runs across
    // the screen.
    void SetUp() override
    {
        ARENA_REQUIRE_DISPLAY();
        w = std::make_unique<test::WindowScene>();
        ASSERT_TRUE(w->Ready()) << w->Error();
        auto& o = w->Scene().CreateObject("Main Camera");
        o.SetTag("MainCamera");
        o.GetTransform().SetPosition({0, 1, 0});
        o.GetTransform().SetRotation(engine::LookRotation({1, 0, 0}));
        camera = &o.AddComponent<engine::Camera>();
        camera->SetBackgroundColor(k_Background);
    }

    engine::GameObject& Object(const char* i_Name, const vec3& i_Position, float i_Scale = 1.0f)
    {
        auto& o = w->Scene().CreateObject(i_Name);
        o.GetTransform().SetPosition(i_Position);
        o.GetTransform().SetLocalScale(vec3(i_Scale));
        return o;
    }
    // The shape name is used both as the object's name and as the mesh to draw.
    engine::MeshRenderer& Mesh(const char* i_Shape, const vec3& i_Position, const engine::MaterialPtr& i_Material,
                               float i_Scale = 1.0f)
    {
        auto& r = Object(i_Shape, i_Position, i_Scale).AddComponent<engine::MeshRenderer>();
        r.SetMesh(i_Shape);
        r.SetSharedMaterial(i_Material);
        return r;
    }
    // Gives the pixel at which a world point should appear, so the tests need no hard-coded screen
    // positions and follow the camera's settings.
    vec3 Screen(const vec3& i_World) const { return camera->WorldToScreenPoint(i_World); }

    std::unique_ptr<test::WindowScene> w;
    engine::Camera* camera = nullptr;
};

TEST_F(WorldScene, MeshesAppearWhereTheCameraProjectsThemInTheirMaterialColours)
{
    Mesh("Box", {10, 1, 0}, Colored(engine::colors::Red), 2.0f);
    Mesh("Sphere", {10, 4, 1.5f}, Colored(engine::colors::Blue), 2.0f);
    // Same colour as the cylinder next to it, so the grey can only come from the material's
    // setting.
    Mesh("Capsule", {10, -2.5f, -1.5f}, Colored(engine::colors::Green, 1.0f)); // greyed by "_Desaturate"
    Mesh("Cylinder", {10, -2.5f, 1.5f}, Colored(engine::colors::Green));
    // A see-through quad facing the camera, over nothing but the background.
    auto& glass = Mesh("Quad", {10, 4, -1.5f}, Colored({1, 1, 1, 0.5f}), 2.0f);
    // Turned the way the camera looks, which puts the quad's plane square to the view.
    glass.GetTransform().SetRotation(engine::LookRotation({1, 0, 0}));

    const engine::RgbaImage frame = w->Frame();
    ASSERT_FALSE(frame.Empty());
    EXPECT_EQ(frame.width, engine::Screen::Width());
    // The probes lie on the surfaces nearest the camera: a box of size 2 centred at x = 10 has its
    // front face at x = 9. The unscaled capsule and cylinder are probed at 9.5, half a unit in
    // front of their centres.
    EXPECT_LOOKS(frame, Screen({9, 1, 0}), k_Red);
    EXPECT_LOOKS(frame, Screen({9, 4, 1.5f}), k_Blue);
    EXPECT_LOOKS(frame, Screen({9.5f, -2.5f, -1.5f}), k_Grey);
    EXPECT_LOOKS(frame, Screen({9.5f, -2.5f, 1.5f}), k_Green);
    // The box reaches 1 unit to each side, so 2.5 is well clear of it.
    EXPECT_LOOKS(frame, Screen({10, 1, 2.5f}), k_Bg) << "beside the box";
    EXPECT_LOOKS(frame, glm::vec2(3, 3), k_Bg) << "a corner shows the camera's background";
    // Half of white over the background: (26 + 255) / 2.
    const glm::ivec2 g(glm::round(glm::vec2(Screen({10, 4, -1.5f}))));
    EXPECT_NEAR(frame.PixelAtScreen(g.x, g.y).r, 140, 25) << Describe(frame.PixelAtScreen(g.x, g.y));

    const engine::RenderStats& stats = w->renderer->Stats();
    // The see-through quad is counted together with the four solid meshes.
    EXPECT_EQ(stats.meshes, 5);
}

TEST_F(WorldScene, SkinnedBodyFollowsItsBones)
{
    engine::GameObject& a = Object("Torso", {10, 0, -1});
    engine::GameObject& b = Object("Hand", {10, 0, 1});
    // The colliders give the generated body its shape, so without them there would be nothing to
    // probe around each bone.
    for (engine::GameObject* bone : {&a, &b}) bone->AddComponent<engine::SphereCollider>().SetRadius(0.6f);
    auto& skin = Object("Body", {10, 0, 0}).AddComponent<engine::SkinnedMeshRenderer>();
    skin.SetMesh("Character.mesh"); // no such shape: the body is made of the bones' colliders
    skin.SetBones({&a, &b});
    skin.SetSharedMaterial(Colored(engine::colors::Green));

    const engine::RgbaImage bound = w->Frame();
    // With a radius of 0.6 the surface is near x = 9.4, so a point at x = 9.5 projects onto the
    // hand, and one 3 units higher misses it.
    EXPECT_LOOKS(bound, Screen({9.5f, 0, 1}), k_Green);
    EXPECT_LOOKS(bound, Screen({9.5f, 3, 1}), k_Bg);

    // Only the hand moves. The two probes at z = 1 should therefore swap colours, while the torso
    // at z = -1 keeps its own.
    b.GetTransform().SetPosition({10, 3, 1});
    const engine::RgbaImage moved = w->Frame();
    EXPECT_LOOKS(moved, Screen({9.5f, 3, 1}), k_Green) << "the hand's vertices went with it";
    EXPECT_LOOKS(moved, Screen({9.5f, 0, 1}), k_Bg);
    EXPECT_LOOKS(moved, Screen({9.5f, 0, -1}), k_Green) << "the torso stayed";
    EXPECT_EQ(w->renderer->Stats().skinnedMeshes, 1);

    // A destroyed bone leaves its vertices where they were bound.
    w->Scene().DestroyImmediate(b);
    // The hand was last drawn at y = 3, so finding green at y = 0 again shows the return to the
    // bind pose and not a pose frozen at the last position.
    const engine::RgbaImage orphaned = w->Frame();
    EXPECT_LOOKS(orphaned, Screen({9.5f, 0, 1}), k_Green);
}

TEST_F(WorldScene, OutlineRingsTheSilhouetteAtItsWidth)
{
    auto& box = Mesh("Box", {10, 1, 0}, Colored(engine::colors::Red), 2.0f);
    auto& outline = box.GetGameObject().AddComponent<engine::Outline>();
    outline.SetColor(engine::colors::Yellow);
    // The width scales with the screen: 30 * 640 / 1920 = 10 pixels.
    outline.SetWidth(30.0f); // pixels at a 1920-pixel screen: 10 at this 640-pixel one
    // A box's corners push out diagonally, so its edges move by width * cos 45 = 7 pixels.

    const engine::RgbaImage frame = w->Frame();
    const glm::vec2 top(Screen({9, 2, 0})); // the front face's top edge is the silhouette's
    // Screen y grows upwards. Five pixels below the edge is still the box, five above falls inside
    // the ring of about 7 pixels, and 16 above lies beyond it.
    EXPECT_LOOKS(frame, top + glm::vec2(0, -5), k_Red);
    EXPECT_LOOKS(frame, top + glm::vec2(0, 5), k_Yellow);
    EXPECT_LOOKS(frame, top + glm::vec2(0, 16), k_Bg);
    EXPECT_EQ(w->renderer->Stats().outlines, 1);

    outline.SetEnabled(false);
    EXPECT_LOOKS(w->Frame(), top + glm::vec2(0, 5), k_Bg) << "the outline's enabled flag shows or hides it";
}

TEST_F(WorldScene, OutlineModesTestDepthAgainstWhatHidesTheObject)
{
    auto& box = Mesh("Box", {10, 1, 0}, Colored(engine::colors::Red), 2.0f);
    // A blue bar nearer the camera hides the middle of the box's top edge, and nothing else of it.
    auto& bar = Mesh("Box", {7, 2, 0}, Colored(engine::colors::Blue));
    // The bar spans y from 1.6 to 2.4. Seen from the camera at height 1, the box's top edge at
    // distance 9 passes through y of about 1.75 at the bar's front face, so it is covered. The
    // box's sides pass at z of about 0.75, outside the bar's 0.5.
    bar.GetTransform().SetLocalScale({0.5f, 0.8f, 1.0f});
    auto& outline = box.GetGameObject().AddComponent<engine::Outline>();
    outline.SetColor(engine::colors::Yellow);
    outline.SetWidth(30.0f);

    // Four pixels above the edge is inside the ring, which is about 7 pixels wide there.
    const glm::vec2 top = glm::vec2(Screen({9, 2, 0})) + glm::vec2(0, 4);
    const glm::vec2 centre(Screen({9, 1, 0}));
    const glm::vec2 edge(Screen({9, 1, 1}));
    // Steps 4 pixels away from the centre along the line to the edge, so the probe lands outside
    // the box whichever way z runs on the screen.
    const glm::vec2 side = edge + glm::normalize(edge - centre) * 4.0f;
    struct Case
    {
        engine::Outline::eMode mode;
        const Looks& atTop;  // where the bar hides the outline's place
        const Looks& atSide; // where nothing does
    };
    // The two probes together identify each mode: drawn in both places, only where nothing is in
    // front, or only where something is. In the visible mode the upper probe shows the bar's own
    // blue.
    const Case cases[] = {
        {engine::Outline::eMode::OutlineAll, k_Yellow, k_Yellow},
        {engine::Outline::eMode::OutlineVisible, k_Blue, k_Yellow},
        {engine::Outline::eMode::OutlineHidden, k_Yellow, k_Bg},
    };
    for (const Case& c : cases)
    {
        outline.SetMode(c.mode);
        const engine::RgbaImage frame = w->Frame();
        EXPECT_LOOKS(frame, top, c.atTop) << "mode " << static_cast<int>(c.mode);
        EXPECT_LOOKS(frame, side, c.atSide) << "mode " << static_cast<int>(c.mode);
    }
}

TEST_F(WorldScene, ASpritesMaterialOffsetScrollsItsTextureAndWraps)
{
    // A 2 x 1 picture, red then green; shifted by half its width it shows green then red.
    test::TempAssets assets;
    // Both pixels are fully saturated, so the red channel alone tells the two halves apart.
    engine::RgbaImage png(2, 1);
    png.Set(0, 0, {255, 0, 0, 255});
    png.Set(1, 0, {0, 255, 0, 255});
    // The folder has to exist before the picture is written into it.
    std::filesystem::create_directories(assets.Root() / "sprites");
    ASSERT_TRUE(engine::WritePng(assets.Root() / "sprites/Tile.png", png));
    engine::GameObject& o = Object("Stripe", {10, 1, 0}, 200.0f);
    o.GetTransform().SetRotation(engine::LookRotation({1, 0, 0}));
    auto& sprite = o.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite("sprites/Tile.png");
    // The sprite gets its own material because the test changes the texture offset on it.
    sprite.SetSharedMaterial(engine::Material::Create("Stripe"));
    const glm::mat4 m = o.GetTransform().LocalToWorldMatrix();
    // Takes a point along the sprite's local X axis through its world matrix and the camera. At a
    // scale of 200, a local 0.005 is 1 world unit from the centre.
    const auto pixel = [&](const engine::RgbaImage& i_Frame, float i_LocalX) {
        const vec3 at = Screen(vec3(m * glm::vec4(i_LocalX, 0.0f, 0.0f, 1.0f)));
        return i_Frame.PixelAtScreen(int(at.x), int(at.y));
    };
    const engine::RgbaImage still = w->Frame();
    const Rgba8 left = pixel(still, -0.005f), right = pixel(still, 0.005f);
    // Which half appears on the left depends on the view, so the test only demands that the halves
    // differ and remembers which is which.
    ASSERT_NE(left.r > 200, right.r > 200) << Describe(left) << " " << Describe(right);
    sprite.SharedMaterial()->SetTextureOffset("_MainTex", {0.5f, 0.0f});
    const engine::RgbaImage moved = w->Frame();
    // An offset of half the width swaps the two halves, so the left probe must now match what the
    // right one showed before. The other probe reads past the picture's edge and needs wrapping.
    EXPECT_EQ(pixel(moved, -0.005f).r > 200, right.r > 200) << Describe(pixel(moved, -0.005f));
    EXPECT_EQ(pixel(moved, 0.005f).r > 200, left.r > 200) << "the far half wraps round to the start";
}

TEST_F(WorldScene, SpritesLinesTrailsAndParticlesFaceTheCamera)
{
    engine::GameObject& spriteObject = Object("Energy", {10, -3, 1.5f}, 2.0f);
    // Without the turn the sprite would be seen from its edge.
    spriteObject.GetTransform().SetRotation(engine::LookRotation({1, 0, 0})); // its XY plane faces the camera
    auto& sprite = spriteObject.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite("sprites/EnergyCircle.png"); // no file: the procedural circle
    sprite.SetColor(engine::colors::Magenta);

    auto& line = Object("Trajectory", {0, 0, 0}).AddComponent<engine::LineRenderer>();
    line.SetPositions({{10, 4, -1.5f}, {10, 4, 1.5f}});
    line.SetWidth(0.4f);
    // Both ends get the same colour, so the probe halfway along does not meet a blend.
    line.SetStartColor(engine::colors::Cyan);
    line.SetEndColor(engine::colors::Cyan);

    auto& particles = Object("Sparks", {10, -3, -1.5f}).AddComponent<engine::ParticleSystem>();
    // No particles come from the rate, so the three emitted below are the only ones.
    particles.SetRateOverTime(0.0f);
    // With no shape and no speed the particles stay at the emitter's position, which is the point
    // probed later. The lifetime of 100 s keeps them alive through all the frames drawn here.
    particles.Shape().type = engine::eParticleShape::None;
    particles.SetStartSpeed(0.0f);
    particles.SetStartLifetime(100.0f);
    particles.SetStartSize(1.5f);
    particles.SetStartColor(engine::ColorRange(engine::colors::Yellow));
    particles.Emit(3);

    // A health bar: a world-space canvas facing the camera, one world unit per canvas unit.
    // (Built inactive, so the canvas wakes up already in world space, as a template's would; placed
    // once awake, since waking lays its rectangle out.)
    engine::GameObject& barObject = Object("Health Bar", {0, 0, 0});
    barObject.SetActive(false);
    // One unit square at the default scale; the fill below is sized in the same units, so it is
    // 1.2 wide and 0.3 high in the world.
    barObject.AddComponent<engine::RectTransform>().SetSizeDelta({1, 1});
    barObject.AddComponent<engine::Canvas>().SetRenderMode(engine::eRenderMode::WorldSpace);
    engine::GameObject& fill = w->Scene().CreateObject("Fill", &barObject);
    fill.AddComponent<engine::RectTransform>().SetSizeDelta({1.2f, 0.3f});
    fill.AddComponent<engine::Image>().SetColor(engine::colors::Red);
    barObject.SetActive(true);
    barObject.GetTransform().SetPositionAndRotation({10, -1, 0}, engine::LookRotation({1, 0, 0}));

    engine::GameObject& limb = Object("Limb", {10, 1, -1.5f});
    auto& trail = limb.AddComponent<engine::TrailRenderer>();
    trail.SetStartWidth(0.4f);
    trail.SetEndWidth(0.4f);
    trail.SetStartColor(engine::colors::Green);
    trail.SetEndColor(engine::colors::Green);
    trail.SetMinVertexDistance(0.05f);
    engine::RgbaImage frame;
    // A trail grows from frame to frame, so the limb moves and is drawn 11 times, from z = -1.5 to
    // 1.5. Each step of 0.3 is above the minimum vertex distance of 0.05, so none is too short to
    // add a vertex. Only the last frame is checked.
    for (int i = 0; i <= 10; ++i)
    {
        limb.GetTransform().SetPosition({10, 1, -1.5f + 0.3f * static_cast<float>(i)});
        frame = w->Frame();
    }

    EXPECT_LOOKS(frame, Screen({10, -3, 1.5f}), k_Magenta);
    // The sprite is 2 units across and the probe is 0.9 off centre both ways: inside the square,
    // but at a distance of about 1.27 it is outside the circle of radius 1.
    EXPECT_LOOKS(frame, Screen({10, -3.9f, 2.4f}), k_Bg) << "the sprite's corner lies outside its circle";
    EXPECT_LOOKS(frame, Screen({10, 4, 0}), k_Cyan);
    // Half the width is 0.2, so 0.6 above the centre line is clear of it.
    EXPECT_LOOKS(frame, Screen({10, 4.6f, 0}), k_Bg) << "the line is 0.4 wide";
    EXPECT_LOOKS(frame, Screen({10, -3, -1.5f}), k_Yellow);
    // The limb itself has moved on to z = 1.5, so the green at z = 0 is what it left behind.
    EXPECT_LOOKS(frame, Screen({10, 1, 0}), k_Green) << "the trail lies along the limb's path";
    EXPECT_LOOKS(frame, Screen({10, -1, 0}), k_Red) << "world-space canvases draw in the world";
    // The bar reaches 0.15 below its centre, and this point is 0.4 below.
    EXPECT_LOOKS(frame, Screen({10, -1.4f, 0}), k_Bg) << "the bar is 0.3 high";
}

/// UI in a window without a camera: the frame's background is black.
struct CanvasScene : ::testing::Test
{
    void SetUp() override
    {
        ARENA_REQUIRE_DISPLAY();
        w = std::make_unique<test::WindowScene>();
        ASSERT_TRUE(w->Ready()) << w->Error();
    }
    // The order is also part of the object's name, which tells several canvases in one scene
    // apart.
    engine::Canvas& MakeCanvas(int i_Order)
    {
        auto& canvas = w->Scene().CreateObject("Canvas " + std::to_string(i_Order)).AddComponent<engine::Canvas>();
        canvas.SetSortingOrder(i_Order);
        return canvas;
    }
    /// A graphic whose rectangle is `i_Rect` in pixels from the canvas's bottom-left corner.
    template <class G = engine::Image> G& Add(engine::Component& i_Parent, const engine::Rect& i_Rect, const Color& i_Color)
    {
        auto& o = w->Scene().CreateObject("graphic", &i_Parent.GetGameObject());
        auto& rect = o.AddComponent<engine::RectTransform>();
        // With the anchors and the pivot all at the bottom-left, the anchored position is simply
        // the offset of the graphic's lower left corner from that of its parent.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(i_Rect.size);
        rect.SetAnchoredPosition(i_Rect.position);
        // The rectangle is laid out before the graphic is added.
        G& g = o.AddComponent<G>();
        g.SetColor(i_Color);
        return g;
    }
    std::unique_ptr<test::WindowScene> w;
};

TEST_F(CanvasScene, ImagesFillTheirRectanglesInSortingOrder)
{
    engine::Canvas& top = MakeCanvas(5);
    // Creating the canvases in the opposite order to their sorting makes the test fail if creation
    // order decides what is on top.
    engine::Canvas& bottom = MakeCanvas(1); // created later, drawn first
    Add(bottom, {{20, 20}, {100, 60}}, engine::colors::Blue);
    // Red covers x from 70 to 170 and blue from 20 to 120, so the probe at x = 100 lies in both
    // and shows which one is drawn last.
    Add(top, {{70, 20}, {100, 60}}, engine::colors::Red);

    auto& half = Add(bottom, {{20, 120}, {200, 40}}, engine::colors::Green);
    half.SetType(engine::Image::eType::Filled);
    half.SetFillMethod(engine::Image::eFillMethod::Horizontal);
    half.SetFillOrigin(engine::Image::Left);
    // Half of 200 pixels from x = 20 fills up to x = 120, so the probe at 60 is inside and the one
    // at 180 is not.
    half.SetFillAmount(0.5f);

    auto& quarter = Add(bottom, {{20, 200}, {100, 100}}, engine::colors::Yellow);
    quarter.SetType(engine::Image::eType::Filled);
    quarter.SetFillMethod(engine::Image::eFillMethod::Radial360);
    quarter.SetFillOrigin(engine::Image::Origin360Top);
    quarter.SetFillClockwise(true);
    // The rectangle's centre is (70, 250). A quarter turn clockwise from the top covers only the
    // part above and to the right of it, which the three probes 25 pixels off the centre confirm.
    quarter.SetFillAmount(0.25f);

    auto& faded = Add(bottom, {{200, 200}, {60, 60}}, engine::colors::White);
    // The group's alpha applies to the graphic on the same object; the image's own colour stays
    // opaque white.
    faded.GetGameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    auto& disabled = Add(bottom, {{200, 300}, {60, 60}}, engine::colors::Red);
    // The image keeps its red colour, so grey on the screen shows that the material acts on the
    // tinted result.
    disabled.SetMaterial(Colored(engine::colors::White, 1.0f));

    const engine::RgbaImage frame = w->Frame();
    EXPECT_LOOKS(frame, glm::vec2(40, 50), k_Blue);
    EXPECT_LOOKS(frame, glm::vec2(100, 50), k_Red) << "the higher sorting order draws on top";
    EXPECT_LOOKS(frame, glm::vec2(150, 50), k_Red);
    EXPECT_LOOKS(frame, glm::vec2(10, 50), k_Black);
    EXPECT_LOOKS(frame, glm::vec2(60, 140), k_Green);
    EXPECT_LOOKS(frame, glm::vec2(180, 140), k_Black) << "only the left half is filled";
    EXPECT_LOOKS(frame, glm::vec2(70 + 25, 250 + 25), k_Yellow) << "a clockwise quarter from the top is the top-right";
    EXPECT_LOOKS(frame, glm::vec2(70 - 25, 250 + 25), k_Black);
    EXPECT_LOOKS(frame, glm::vec2(70 + 25, 250 - 25), k_Black);
    EXPECT_NEAR(frame.PixelAtScreen(230, 230).g, 128, 3) << "canvas-group alpha halves white over black";
    EXPECT_LOOKS(frame, glm::vec2(230, 330), k_Grey) << "\"_Desaturate\" greys a disabled button";
    // Counts the graphics of both canvases: one on the top canvas and five on the bottom one.
    EXPECT_EQ(w->renderer->Stats().graphics, 6);
}

TEST_F(CanvasScene, FillsCutTheirImageByMethodOriginAndDirection)
{
    using M = engine::Image::eFillMethod;
    // Each case names one point that must be filled and one that must stay empty, so a fill from
    // the wrong side or in the wrong direction fails on both.
    struct Case
    {
        const char* what;
        M method;
        // A plain integer because its meaning depends on the fill method.
        int origin;
        bool clockwise;
        float amount;
        glm::vec2 in, out; // probes in the image's uv square
    };
    // A quarter from the right fills u from 0.75 to 1, so 0.9 is in and 0.6 is out. The
    // quarter-circle fills turn about the bottom-left corner: clockwise they start at the left
    // edge, and half of the sweep stops at the diagonal, which leaves (0.2, 0.8) in and (0.8, 0.2)
    // out. Counter-clockwise swaps the two.
    const Case cases[] = {
        {"vertical from the top", M::Vertical, engine::Image::Top, true, 0.5f, {0.5f, 0.75f}, {0.5f, 0.25f}},
        {"horizontal from the right", M::Horizontal, engine::Image::Right, true, 0.25f, {0.9f, 0.5f}, {0.6f, 0.5f}},
        {"quarter from bottom-left, clockwise", M::Radial90, 0, true, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        {"quarter from bottom-left, counter-clockwise", M::Radial90, 0, false, 0.5f, {0.8f, 0.2f}, {0.2f, 0.8f}},
        {"half from the bottom edge, clockwise", M::Radial180, 0, true, 0.5f, {0.2f, 0.3f}, {0.8f, 0.3f}},
        {"full from the bottom, counter-clockwise", M::Radial360, engine::Image::Origin360Bottom, false, 0.25f,
         {0.7f, 0.2f}, {0.3f, 0.2f}},
        {"full from the left, clockwise", M::Radial360, engine::Image::Origin360Left, true, 0.5f, {0.5f, 0.8f},
         {0.5f, 0.2f}},
    };
    engine::Canvas& canvas = MakeCanvas(0);
    std::vector<engine::Rect> rects;
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        // Three cells to a row, 115 pixels apart for squares of 100, so a 15-pixel gap keeps one
        // case from touching the next. Case 4, for example, is in column 1 of row 1, at (125,
        // 125).
        const engine::Rect r{{10.0f + static_cast<float>(i % 3) * 115.0f, 10.0f + static_cast<float>(i / 3) * 115.0f}, {100, 100}};
        auto& image = Add(canvas, r, engine::colors::White);
        image.SetType(engine::Image::eType::Filled);
        image.SetFillMethod(cases[i].method);
        image.SetFillOrigin(cases[i].origin);
        image.SetFillClockwise(cases[i].clockwise);
        image.SetFillAmount(cases[i].amount);
        rects.push_back(r);
    }
    const engine::RgbaImage frame = w->Frame();
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        // Turns a point of the unit square into a screen pixel, with (0, 0) at the rectangle's
        // bottom-left.
        const auto at = [&](glm::vec2 uv) { return rects[i].position + uv * rects[i].size; };
        // White on a black frame leaves red near 255 where filled and near 0 where cut away.
        EXPECT_GT(frame.PixelAtScreen(int(at(cases[i].in).x), int(at(cases[i].in).y)).r, 250) << cases[i].what;
        EXPECT_LT(frame.PixelAtScreen(int(at(cases[i].out).x), int(at(cases[i].out).y)).r, 5) << cases[i].what;
    }
}

TEST_F(CanvasScene, SpriteFilesKeepTheirOrientation)
{
    // A 2 x 2 picture: red and green on top, blue and white below, as BMP (bottom row first in the
    // file) and as PNG (top row first).
    test::TempAssets assets;
    const unsigned char bmp[] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0,
                                 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0,
                                 0, 0, 0,
                                 // bottom row (B, G, R): blue, white; padded to 8 bytes
                                 255, 0, 0, 255, 255, 255, 0, 0,
                                 // top row: red, green
                                 0, 0, 255, 0, 255, 0, 0, 0};
    // The length is passed explicitly because the data contains zero bytes, at which a plain C
    // string would end.
    assets.Write("sprites/Flag.bmp", std::string_view(reinterpret_cast<const char*>(bmp), sizeof(bmp)));
    engine::RgbaImage png(2, 2);
    png.Set(0, 0, {255, 0, 0, 255});
    png.Set(1, 0, {0, 255, 0, 255});
    png.Set(0, 1, {0, 0, 255, 255});
    png.Set(1, 1, {255, 255, 255, 255});
    ASSERT_TRUE(engine::WritePng(assets.Root() / "sprites/Flag.png", png));

    engine::Canvas& canvas = MakeCanvas(0);
    // A white tint leaves the picture's own colours unchanged, so the probes can be compared with
    // the file's pixels.
    Add(canvas, {{20, 20}, {140, 140}}, engine::colors::White).SetSprite("sprites/Flag.bmp");
    Add(canvas, {{200, 20}, {140, 140}}, engine::colors::White).SetSprite("sprites/Flag.png");
    const engine::RgbaImage frame = w->Frame();
    // Allows a difference of 8 per channel, enough for small rounding or filtering effects but far
    // too little to confuse two of the four colours.
    const auto near = [](Rgba8 a, Rgba8 b) {
        return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
    };
    for (float left : {20.0f, 200.0f})
    {
        // The quarter points are the centres of the four enlarged pixels, farthest from the
        // borders where neighbours may blend. Here v counts from the bottom, so the top row is at
        // 0.75.
        const auto quadrant = [&](float u, float v) { return frame.PixelAtScreen(int(left + u * 140), int(20 + v * 140)); };
        EXPECT_TRUE(near(quadrant(0.25f, 0.75f), {255, 0, 0, 255})) << left << ": top-left is red, got " << Describe(quadrant(0.25f, 0.75f));
        EXPECT_TRUE(near(quadrant(0.75f, 0.75f), {0, 255, 0, 255})) << left << ": top-right is green";
        EXPECT_TRUE(near(quadrant(0.25f, 0.25f), {0, 0, 255, 255})) << left << ": bottom-left is blue";
        EXPECT_TRUE(near(quadrant(0.75f, 0.25f), {255, 255, 255, 255})) << left << ": bottom-right is white";
    }
    // One texture for each file, although the two show the same picture.
    EXPECT_EQ(w->renderer->Stats().textures, 2u);
}

TEST_F(CanvasScene, RawImagesDrawTheirPixelsAndFollowEachNewPicture)
{
    // A 2 x 2 picture written by code (a video frame), top row first: red, green / blue, white.
    auto& raw = Add<engine::RawImage>(MakeCanvas(0), {{20, 20}, {140, 140}}, engine::colors::White);
    // Four bytes per pixel, so the 2 x 2 picture takes 16 bytes, and the first four are the
    // top-left pixel.
    std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    raw.SetPixels(2, 2, pixels);
    const auto at = [](const engine::RgbaImage& f, float u, float v) { return f.PixelAtScreen(int(20 + u * 140), int(20 + v * 140)); };
    engine::RgbaImage frame = w->Frame();
    EXPECT_GT(at(frame, 0.25f, 0.75f).r, 240) << "top-left is red";
    EXPECT_GT(at(frame, 0.25f, 0.25f).b, 240) << "bottom-left is blue";
    // The next picture replaces it; a buffer of the wrong size clears it (the plain colour shows).
    pixels[0] = 0;
    pixels[2] = 255;
    // Same size as before but new contents, so the renderer must notice the change itself and not
    // only a change of size.
    raw.SetPixels(2, 2, pixels);
    frame = w->Frame();
    EXPECT_LT(at(frame, 0.25f, 0.75f).r, 10);
    EXPECT_GT(at(frame, 0.25f, 0.75f).b, 240);
    // A 3 x 3 picture needs 36 bytes and the buffer holds 16.
    raw.SetPixels(3, 3, pixels);
    frame = w->Frame();
    // This corner was blue before, with no red in it, so a high red value shows that the old
    // picture is gone.
    EXPECT_GT(at(frame, 0.25f, 0.25f).r, 240) << "white without a picture";
}

TEST_F(CanvasScene, TextDrawsInsideItsRectangleAndItsGlyphsAreMadeOnce)
{
    engine::Canvas& canvas = MakeCanvas(0);
    // A white panel under the label, since black text would not show on the black frame. It is
    // added first and so lies behind the text.
    Add(canvas, {{20, 300}, {300, 80}}, engine::colors::White);
    auto& label = Add<engine::Text>(canvas, {{20, 300}, {300, 80}}, engine::colors::Black);
    label.SetText("SCORE 1234");
    label.SetFontSize(40.0f);
    label.SetAlignment(engine::eTextAnchor::MiddleCenter);

    engine::RgbaImage frame = w->Frame();
    // Counts the dark pixels between two columns over the label's 80 rows. Anything below 100
    // counts, which takes in the glyphs' darker edge pixels.
    const auto darkIn = [&](const engine::RgbaImage& f, int x0, int x1) {
        int n = 0;
        for (int y = 300; y < 380; ++y)
            for (int x = x0; x < x1; ++x) n += f.PixelAtScreen(x, y).r < 100 ? 1 : 0;
        return n;
    };
    EXPECT_GT(darkIn(frame, 20, 320), 400) << "the glyphs are drawn";
    // The text is narrower than the 300-pixel rectangle, so centring has to leave the first 20
    // pixels untouched; text aligned to the left would put dark pixels here.
    EXPECT_EQ(darkIn(frame, 20, 40), 0) << "centred text leaves the rectangle's left margin white";

    const std::size_t atlases = w->renderer->Stats().glyphAtlases;
    EXPECT_EQ(atlases, 1u);
    // Unchanged text is drawn again several times, so an atlas rebuilt per frame would raise the
    // count.
    for (int i = 0; i < 5; ++i) frame = w->Frame();
    EXPECT_EQ(w->renderer->Stats().glyphAtlases, atlases) << "no atlas per frame";

    // Rich text colours its runs; its outline draws around the glyphs in the outline colour.
    auto& rich = Add<engine::RichText>(canvas, {{20, 100}, {300, 80}}, engine::colors::White);
    rich.SetText("<color=#FF0000>RED</color> <b>bold</b>");
    rich.SetFontSize(40.0f);
    rich.SetOutlineColor(engine::colors::Blue);
    rich.SetOutlineWidth(0.3f);
    frame = w->Frame();
    int red = 0, blue = 0, white = 0;
    for (int y = 100; y < 180; ++y)
        for (int x = 20; x < 320; ++x)
        {
            const Rgba8 p = frame.PixelAtScreen(x, y);
            // Each test adds 0 or 1. The limits are strict, so blended edge pixels fall into none
            // of the three counts.
            red += p.r > 200 && p.g < 60 && p.b < 60;
            blue += p.b > 200 && p.r < 60 && p.g < 60;
            white += p.r > 200 && p.g > 200 && p.b > 200;
        }
    EXPECT_GT(red, 100) << "the coloured run";
    // The bold run has no colour tag, so it uses the white given to the label.
    EXPECT_GT(white, 100) << "the run in the label's own colour";
    EXPECT_GT(blue, 100) << "the outline";

    // A new size that falls in another bucket makes one more atlas, once.
    label.SetFontSize(80.0f);
    // Two frames are drawn so that an atlas made again in the second one would show in the count.
    w->Frame();
    w->Frame();
    // The first atlas serves the label and the plain run, which have the same size of 40. Bold and
    // size 80 add one each, making three.
    EXPECT_EQ(w->renderer->Stats().glyphAtlases, atlases + 2) << "the bold face has its own atlas, and so has the new size";
}

} // namespace
