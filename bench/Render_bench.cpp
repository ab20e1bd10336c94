// The window backend on the virtual display (Xvfb, Mesa's software rasteriser):
//   - start-up: opening the window and its context, building the renderer (shaders, fonts) and a
//     scene, up to the first presented frame; the first run also starts SDL's video and loads the
//     GL driver ("cold_ms");
//   - one frame of ten skinned, outlined characters moving in the side view, with a HUD (labels and
//     a filled bar), and the heap allocations a steady frame makes (expected: none).
// Skipped with a message when Xvfb is not installed.

#include "support/AllocationCounter.h"
#include "support/WindowScene.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/math/Geometry.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace
{

using glm::vec3;

// Links one character to the scene objects that serve as its bones. The pointers own nothing, so
// they hold only while the scene in WindowScene lives. Their order is that of the parts table in
// BuildArena, and Animate relies on it.
struct Character
{
    std::vector<engine::GameObject*> bones;
    // Rest position; Animate places each bone as an offset from it.
    vec3 home;
};

/// The arena in the side view: a floor, ten characters of six bones and a HUD.
std::vector<Character> BuildArena(test::WindowScene& w)
{
    engine::Scene& scene = w.Scene();
    auto& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    // The camera sits at x = -14 and looks along +x, so z runs across the picture and y up it. The
    // characters are therefore spread, and their limbs swung, in z and y only.
    cam.GetTransform().SetPosition({-14, 2, 0});
    cam.GetTransform().SetRotation(engine::LookRotation({1, 0, 0}));
    cam.AddComponent<engine::Camera>();
    auto& light = scene.CreateObject("Sun");
    light.GetTransform().SetRotation(engine::LookRotation({0.5f, -1.0f, 0.3f}));
    light.AddComponent<engine::Light>();

    auto floorMaterial = engine::Material::Create("Floor");
    floorMaterial->SetMainColor({0.3f, 0.5f, 0.3f, 1.0f});
    auto& floor = scene.CreateObject("Floor");
    floor.GetTransform().SetPosition({0, -1, 0});
    floor.GetTransform().SetLocalScale({2, 0.2f, 12});
    auto& floorMesh = floor.AddComponent<engine::MeshRenderer>();
    floorMesh.SetMesh("Box");
    floorMesh.SetSharedMaterial(floorMaterial);

    std::vector<Character> characters;
    for (int i = 0; i < 10; ++i)
    {
        Character c;
        // Spreads the characters along z, 1.1 apart: i = 0 stands at -5.0 and i = 9 at 4.9,
        // roughly centred in front of the camera.
        c.home = vec3(0.0f, 0.0f, -5.0f + static_cast<float>(i) * 1.1f);
        struct Part
        {
            const char* name;
            vec3 offset;
            bool sphere;
        };
        // The order here fixes the bone indices: 0 torso, 1 head, 2 and 3 arms, 4 and 5 legs.
        // Animate addresses the bones by these numbers and repeats the offsets, so a change here
        // needs the same change there.
        const Part parts[] = {{"Torso", {0, 0.6f, 0}, false}, {"Head", {0, 1.4f, 0}, true},
                              {"ArmL", {0, 0.7f, -0.35f}, false}, {"ArmR", {0, 0.7f, 0.35f}, false},
                              {"LegL", {0, -0.1f, -0.15f}, false}, {"LegR", {0, -0.1f, 0.15f}, false}};
        auto& root = scene.CreateObject("Character " + std::to_string(i));
        for (const Part& p : parts)
        {
            // No parent is passed, unlike for the HUD elements below, so a bone is placed directly
            // from home plus offset and does not hang under the character's root object, which
            // carries only the skin and the outline.
            auto& bone = scene.CreateObject(p.name);
            bone.GetTransform().SetPosition(c.home + p.offset);
            if (p.sphere) bone.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
            else
            {
                auto& capsule = bone.AddComponent<engine::CapsuleCollider>();
                capsule.SetRadius(0.14f);
                capsule.SetHeight(0.7f);
            }
            c.bones.push_back(&bone);
        }
        auto& skin = root.AddComponent<engine::SkinnedMeshRenderer>();
        skin.SetMesh("Character.mesh");
        std::vector<engine::Ref<engine::GameObject>> refs(c.bones.begin(), c.bones.end());
        skin.SetBones(refs);
        // A separate material for each character gives each its own colour. The channels stay
        // within 0 to 255 for ten characters: at i = 9 red is 60 + 171 = 231 and blue is 220 - 135
        // = 85. A larger count would need other factors, since blue turns negative from i = 15.
        auto material = engine::Material::Create("Body");
        material->SetMainColor(engine::Color32(60 + 19 * i, 120, 220 - 15 * i));
        skin.SetSharedMaterial(material);
        auto& outline = root.AddComponent<engine::Outline>();
        outline.SetColor(engine::colors::Black);
        outline.SetWidth(6.0f);
        characters.push_back(std::move(c));
    }

    auto& canvas = scene.CreateObject("HUD").AddComponent<engine::Canvas>();
    // Creates a child of the canvas whose anchors and pivot share the corner (0, 1). Positions are
    // thus offsets from that corner, and the three rows at -20, -60 and -100 step down from it
    // whatever the window size.
    const auto element = [&](const char* i_Name, glm::vec2 i_Position, glm::vec2 i_Size) -> engine::GameObject& {
        auto& o = scene.CreateObject(i_Name, &canvas.GetGameObject());
        auto& rect = o.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        rect.SetSizeDelta(i_Size);
        rect.SetAnchoredPosition(i_Position);
        return o;
    };
    auto& bar = element("Energy Bar", {20, -20}, {300, 24}).AddComponent<engine::Image>();
    bar.SetColor(engine::colors::Yellow);
    bar.SetType(engine::Image::eType::Filled);
    bar.SetFillMethod(engine::Image::eFillMethod::Horizontal);
    // Fills 0.6 of the 300 wide bar, that is 180, so the frame includes a partly filled image.
    bar.SetFillAmount(0.6f);
    auto& level = element("Level", {20, -60}, {300, 40}).AddComponent<engine::Text>();
    level.SetText("LEVEL 12");
    level.SetFontSize(32);
    auto& score = element("Score", {20, -100}, {300, 40}).AddComponent<engine::Text>();
    score.SetText("Kills 3 / 9");
    score.SetFontSize(24);
    return characters;
}

/// Swings each character's limbs and bobs it, as bodies move in a fight.
void Animate(std::vector<Character>& io_Characters, double i_Time)
{
    for (std::size_t i = 0; i < io_Characters.size(); ++i)
    {
        Character& c = io_Characters[i];
        // The index shifts the phase by one radian per character, so neighbours are in different
        // poses in the same frame.
        const float t = static_cast<float>(i_Time) * 3.0f + static_cast<float>(i);
        const vec3 bob(0.0f, 0.1f * std::sin(t * 2.0f), 0.0f);
        // Positions are computed afresh from home and never added to the previous ones, so
        // thousands of frames cause no drift. Torso and head share the same bob, which keeps them
        // 0.8 apart.
        c.bones[0]->GetTransform().SetPosition(c.home + vec3(0, 0.6f, 0) + bob);
        c.bones[1]->GetTransform().SetPosition(c.home + vec3(0, 1.4f, 0) + bob);
        // The arms move in opposition: at sin(t) = 1 the left is at height 1.0 and the right at
        // 0.4.
        c.bones[2]->GetTransform().SetPosition(c.home + vec3(0, 0.7f + 0.3f * std::sin(t), -0.35f));
        c.bones[3]->GetTransform().SetPosition(c.home + vec3(0, 0.7f - 0.3f * std::sin(t), 0.35f));
        // The feet close and open along z: the gap is 0.1 at sin(t) = 1 and 0.5 at sin(t) = -1, so
        // the legs never cross.
        c.bones[4]->GetTransform().SetPosition(c.home + vec3(0, -0.1f, -0.15f + 0.1f * std::sin(t)));
        c.bones[5]->GetTransform().SetPosition(c.home + vec3(0, -0.1f, 0.15f - 0.1f * std::sin(t)));
    }
}

// On failure the benchmark is already marked as skipped with the reason, and the caller must
// return before it creates a window.
bool DisplayReady(benchmark::State& state)
{
    std::string reason;
    if (test::VirtualDisplay::Require(&reason) == test::VirtualDisplay::eStatus::Ready) return true;
    state.SkipWithError(reason.c_str());
    return false;
}

void BM_StartupToFirstPresentedFrame(benchmark::State& state)
{
    if (!DisplayReady(state)) return;
    bool first = true;
    for (auto _ : state)
    {
        // The clock starts after DisplayReady, so bringing up the virtual display is not part of
        // cold_ms.
        const auto start = std::chrono::steady_clock::now();
        test::WindowScene w(540, 960);
        if (!w.Ready())
        {
            state.SkipWithError(w.Error().c_str());
            return;
        }
        BuildArena(w);
        w.t.Tick(1.0 / 60.0);
        benchmark::DoNotOptimize(w.platform->PresentedFrames());
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // This reading ends before the window is destroyed at the end of the loop body, whereas
        // the library's own time per iteration includes that teardown.
        if (first) state.counters["cold_ms"] = ms;
        first = false;
    }
}
// With a fixed count the library makes no trial calls to choose one. A trial call would use up the
// cold start and leave cold_ms with a warm value.
BENCHMARK(BM_StartupToFirstPresentedFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FrameTenSkinnedCharacters(benchmark::State& state)
{
    if (!DisplayReady(state)) return;
    // The two arguments are width and height. Both sizes registered below have the same 9:16
    // shape, but 720 x 1280 has about 1.78 times the pixels of 540 x 960, so comparing them shows
    // how much of the frame depends on pixel count.
    test::WindowScene w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!w.Ready())
    {
        state.SkipWithError(w.Error().c_str());
        return;
    }
    std::vector<Character> characters = BuildArena(w);
    // Runs on from the warm-up into the measured loop, so the first measured frame continues the
    // motion without a jump.
    double time = 0.0;
    for (int i = 0; i < 30; ++i) // past binding, glyph rasterising and every buffer's first growth
    {
        Animate(characters, time += 1.0 / 60.0);
        w.t.Tick(1.0 / 60.0);
    }
    // Taken after the warm-up, so first-use allocations stay out. The difference covers Animate as
    // well as Tick, and allocations on other threads too.
    const std::uint64_t before = bench::AllocationCount();
    std::size_t frames = 0;
    for (auto _ : state)
    {
        Animate(characters, time += 1.0 / 60.0);
        w.t.Tick(1.0 / 60.0);
        ++frames;
    }
    const engine::RenderStats& stats = w.renderer->Stats();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["skinned"] = stats.skinnedMeshes;
    // kIsRate divides the frame count by the measured time, which is CPU time here because
    // UseRealTime is not requested.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameTenSkinnedCharacters)->Args({540, 960})->Args({720, 1280})->Unit(benchmark::kMillisecond);

} // namespace
