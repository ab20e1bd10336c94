/*
 * Turns a text recording into a list of frames, and writes such a text while the game runs. The
 * reader goes line by line, hangs pointer events on the latest frame and gives back a replay only
 * when the whole file agrees with itself. The writer emits the same line forms: Open puts out the
 * header, BeginFrame has to come before the events of its frame, and Close adds the frame count
 * that the reader checks.
 */
#include "app/Replay.h"

#include <fstream>
#include <sstream>

namespace app
{

std::optional<Replay> LoadReplay(const std::filesystem::path& i_Path, std::string& o_Error)
{
    std::ifstream in(i_Path);
    if (!in)
    {
        o_Error = "cannot be read";
        return std::nullopt;
    }
    Replay replay;
    std::string line;
    int number = 0;
    const auto fail = [&](const std::string& i_Why) {
        o_Error = "line " + std::to_string(number) + ": " + i_Why;
        return std::nullopt;
    };
    std::string word;
    int version = 0;
    // The comma raises the line number only once a line has been read; a first line without a
    // readable version number fails here too.
    if (!std::getline(in, line) || (++number, !(std::istringstream(line) >> word >> version)) || word != "arena-replay")
    {
        o_Error = "not a replay file (it does not start with \"arena-replay\")";
        return std::nullopt;
    }
    if (version != k_ReplayVersion)
    {
        o_Error = "replay version " + std::to_string(version) + ", this game reads version " +
                  std::to_string(k_ReplayVersion);
        return std::nullopt;
    }
    bool seed = false, screen = false, ended = false;
    while (std::getline(in, line))
    {
        ++number;
        if (line.empty()) continue;
        if (ended) return fail("text after the end line");
        std::istringstream fields(line);
        fields >> word;
        if (word == "seed")
        {
            if (!(fields >> replay.seed)) return fail("expected seed N");
            seed = true;
        }
        else if (word == "screen")
        {
            if (!(fields >> replay.width >> replay.height) || replay.width < 1 || replay.height < 1 ||
                replay.width > 16384 || replay.height > 16384)
                return fail("expected screen WIDTH HEIGHT");
            screen = true;
        }
        else if (word == "f")
        {
            ReplayFrame frame;
            // The negated comparison refuses NaN as well; 0 fails and 1 passes.
            if (!(fields >> frame.dt) || !(frame.dt > 0.0) || frame.dt > 1.0) return fail("expected f SECONDS (0 to 1]");
            replay.frames.push_back(std::move(frame));
        }
        else if (word == "p")
        {
            if (replay.frames.empty()) return fail("a pointer event before the first frame");
            std::string kind;
            engine::PointerEvent e;
            if (!(fields >> kind >> e.position.x >> e.position.y)) return fail("expected p d|m|u X Y");
            if (kind == "d") e.kind = engine::PointerEvent::eKind::Down;
            else if (kind == "m") e.kind = engine::PointerEvent::eKind::Move;
            else if (kind == "u") e.kind = engine::PointerEvent::eKind::Up;
            else return fail("unknown pointer event '" + kind + "'");
            replay.frames.back().events.push_back(e);
        }
        else if (word == "end")
        {
            long long frames = -1;
            if (!(fields >> frames)) return fail("expected end FRAMES");
            // With two f lines above it, "end 2" passes and "end 3" is refused.
            if (frames != static_cast<long long>(replay.frames.size()))
                return fail("the end line counts " + std::to_string(frames) + " frames, the file holds " +
                            std::to_string(replay.frames.size()));
            ended = true;
        }
        else
            return fail("unknown line '" + word + "'");
        // Number parsing stops at the first character that does not fit, so "seed 7.5" reads 7 and
        // is refused here for the leftover ".5".
        std::string rest;
        if (fields >> rest) return fail("unexpected '" + rest + "'");
    }
    if (!seed || !screen) return fail("the header lacks its seed or screen line");
    if (!ended)
    {
        o_Error = "truncated (no end line after " + std::to_string(replay.frames.size()) + " frames)";
        return std::nullopt;
    }
    return replay;
}

bool InputRecorder::Open(const std::filesystem::path& i_Path, std::uint64_t i_Seed, int i_Width, int i_Height,
                         std::string& o_Error)
{
    // Finishes a recording that is still open. Without this the observer saved below would be the
    // recorder itself, and the old file handle would be lost.
    Close();
    m_File = std::fopen(i_Path.string().c_str(), "w");
    if (!m_File)
    {
        o_Error = "cannot be written";
        return false;
    }
    std::fprintf(m_File, "arena-replay %d\nseed %llu\nscreen %d %d\n", k_ReplayVersion,
                 static_cast<unsigned long long>(i_Seed), i_Width, i_Height);
    m_Frames = 0;
    m_PreviousObserver = engine::PointerInput::SetObserver(this);
    return true;
}

void InputRecorder::BeginFrame(double i_Dt)
{
    if (!m_File) return;
    // Seventeen significant digits: the replayed frame lasts exactly as long as the recorded one.
    std::fprintf(m_File, "f %.17g\n", i_Dt);
    ++m_Frames;
}

void InputRecorder::OnPointerEvent(const engine::PointerEvent& i_Event)
{
    // Events ahead of the first frame are dropped, since LoadReplay refuses a pointer line with no
    // frame above it.
    if (!m_File || m_Frames == 0) return;
    const char kind = i_Event.kind == engine::PointerEvent::eKind::Down ? 'd'
                      : i_Event.kind == engine::PointerEvent::eKind::Move ? 'm'
                                                                          : 'u';
    // Nine significant digits are enough to bring a 32-bit float back exactly.
    std::fprintf(m_File, "p %c %.9g %.9g\n", kind, static_cast<double>(i_Event.position.x),
                 static_cast<double>(i_Event.position.y));
}

void InputRecorder::Close()
{
    // Makes a second call do nothing: Open and the destructor both call this whether or not a file
    // is open.
    if (!m_File) return;
    engine::PointerInput::SetObserver(m_PreviousObserver);
    m_PreviousObserver = nullptr;
    // m_Frames keeps its value after closing, so Frames() still gives the total until the next
    // successful Open.
    std::fprintf(m_File, "end %lld\n", m_Frames);
    std::fclose(m_File);
    m_File = nullptr;
}

} // namespace app
