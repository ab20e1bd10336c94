#pragma once
// The OpenGL ES 3 renderer: draws the scene and its canvases into the window of an Sdl2Platform.
//
// One frame (Render, frame step 9), into an offscreen framebuffer the size of the screen:
//   1. the camera: the enabled camera tagged "MainCamera", else the first enabled camera; without
//      one the world is not drawn. Its clear flags, background colour, viewport and matrices apply.
//   2. opaque meshes: mesh renderers (built-in shapes, BuiltinMeshes.h) and skinned mesh renderers,
//      lit by the first enabled directional light (or a default one) plus ambient light, coloured by
//      their material's "_Color" (white without one) and greyed by its "_Desaturate" (0..1). A
//      material colour with alpha below 1 draws in step 4 instead.
//   3. outlines: for each enabled Outline, the silhouette of the meshes on its object and below is
//      marked in the stencil buffer, then the meshes, pushed out along their smoothed normals by the
//      outline's width (pixels at a 1920-pixel-high screen, scaled to the actual height), are drawn
//      in its colour outside the mark; OutlineVisible and OutlineHidden test depth, OutlineAll not.
//   4. see-through world items, back to front within each sorting order (lower orders first):
//      transparent meshes, sprites (a quad of the sprite's size in the object's XY plane, tinted),
//      line and trail renderers (strips facing the camera, widths and colour ramps as authored),
//      particle systems (camera-facing quads of each particle's size and colour; "_MainTex" of the
//      system's renderer material, else a soft disc), then world-space canvases.
//   5. screen-space canvases in sorting order, each drawn parent before children: images (solid or
//      sprite; Filled images cut by their fill method, origin and amount; Sliced and Tiled drawn as
//      Simple) and text labels (Gles3Text.cpp), coloured by Graphic::EffectiveColor (so canvas-group
//      alpha applies) times the material's "_Color" when it has one, greyed by its "_Desaturate".
// Then the frame is copied to the window and shown (Sdl2Platform::Present).
//
// Skinned meshes are bound to their bones the first time they are drawn (SkinBinding.h): a mesh
// path that names a built-in shape binds that shape; any other path builds the body from the bones'
// colliders. A change of the bone list binds again.
//
// Memory: buffers and caches only grow; a steady frame allocates nothing on the heap and creates no
// GL object (glyphs and sprites are created on first use).
//
// Lifetime: create after the platform, destroy before it (the GL context must be current).

#include "engine/runtime/Engine.h"
#include "engine/math/Color.h"
#include "engine/render/RgbaImage.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine
{

class Sdl2Platform;

struct RendererSettings
{
    /// Light added to every lit surface.
    Color ambient{0.45f, 0.45f, 0.5f, 1.0f};
    /// Direction the default light travels (world axes) when the scene has no directional light.
    glm::vec3 defaultLightDirection{0.55f, -0.75f, 0.35f};
    Color defaultLightColor{0.8f, 0.8f, 0.78f, 1.0f};
    /// The screen height at which outline widths are given, pixels.
    float outlineReferenceHeight = 1920.0f;
    /// Fonts used when a label names none (Debian's fonts-dejavu-core).
    std::string defaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string defaultBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

/// What the last frame drew.
struct RenderStats
{
    int drawCalls = 0;
    int meshes = 0;         ///< static meshes drawn
    int skinnedMeshes = 0;  ///< skinned meshes drawn
    int outlines = 0;
    int quads = 0;          ///< sprites, line and trail segments, particles, UI quads and glyphs
    int graphics = 0;       ///< UI images and labels drawn
    std::size_t textures = 0;   ///< sprite textures held
    std::size_t glyphAtlases = 0; ///< glyph atlas textures created so far
};

class Gles3Renderer final : public Subsystem
{
  public:
    /// Compiles the shaders and opens the default fonts in `io_Platform`'s context, and registers
    /// with `io_Engine`. nullptr with the reason in `o_Error` when that fails.
    static std::unique_ptr<Gles3Renderer> Create(Engine& io_Engine, Sdl2Platform& io_Platform,
                                                 const RendererSettings& i_Settings = {}, std::string* o_Error = nullptr);
    ~Gles3Renderer() override;
    Gles3Renderer(const Gles3Renderer&) = delete;
    Gles3Renderer& operator=(const Gles3Renderer&) = delete;

    /// Draws and shows one frame (the engine calls it in frame step 9).
    void Render() override;

    /// The last frame drawn, read back from the offscreen framebuffer (rows top first); empty before
    /// the first frame.
    RgbaImage ReadPixels() const;
    /// ReadPixels written as a PNG file; false with `o_Error` set when there is no frame or no file.
    bool SaveScreenshot(const std::filesystem::path& i_Path, std::string* o_Error = nullptr) const;

    const RenderStats& Stats() const;
    /// Frames drawn since creation.
    std::uint64_t FrameCount() const;

  private:
    struct Impl;
    explicit Gles3Renderer(std::unique_ptr<Impl> i_Impl);
    std::unique_ptr<Impl> m;
};

} // namespace engine
