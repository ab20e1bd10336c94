#pragma once
// Input recording and replay of development builds: `--record FILE` writes the seed, the screen size,
// every frame's duration and every pointer event with the frame that drained it; `--replay FILE` plays
// those frames back headless, so the run ends with the same level results and score.
//
// Both runs start from a fresh store (nothing saved is read or written), so a recording repeats on any
// machine. The file is text:
//
//   arena-replay 1          format and its version
//   seed 7
//   screen 540 960          pixels
//   f 0.0166667             a frame and its duration in seconds; the events below it are drained in it
//   p d 120.5 300           pointer down (d), move (m) or up (u) at x y (pixels, origin bottom-left)
//   end 1800                the number of frames; a file without it is truncated
//
// A truncated file, one of another version or one that does not parse is refused in one line naming
// the file.

#include "engine/input/PointerInput.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app
{

inline constexpr int k_ReplayVersion = 1;

struct ReplayFrame
{
    double dt = 0.0;
    std::vector<engine::PointerEvent> events;
};

struct Replay
{
    std::uint64_t seed = 1;
    int width = 0;
    int height = 0;
    std::vector<ReplayFrame> frames;
};

/// Reads a recording; on failure returns nothing and says why in `o_Error` (without the file name).
std::optional<Replay> LoadReplay(const std::filesystem::path& i_Path, std::string& o_Error);

/// Writes a recording as the game plays: call BeginFrame before each frame's tick; pointer events
/// arrive as the engine drains them (it installs itself as the pointer observer while open).
class InputRecorder final : public engine::PointerListener
{
  public:
    InputRecorder() = default;
    ~InputRecorder() override { Close(); }
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Creates the file and writes the header; false with the reason in `o_Error` when it cannot.
    bool Open(const std::filesystem::path& i_Path, std::uint64_t i_Seed, int i_Width, int i_Height,
              std::string& o_Error);
    void BeginFrame(double i_Dt);
    void OnPointerEvent(const engine::PointerEvent& i_Event) override;
    /// Writes the end line and closes the file (also done by the destructor).
    void Close();
    long long Frames() const { return m_Frames; }

  private:
    std::FILE* m_File = nullptr;
    engine::PointerListener* m_PreviousObserver = nullptr;
    long long m_Frames = 0;
};

} // namespace app
