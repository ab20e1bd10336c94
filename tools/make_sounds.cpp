// make_sounds: writes the game's sound effects and music loop as WAV files.
//
//   arena_make_sounds [FOLDER]        (default: assets/audio)
//
// Every sound is synthesised from a few oscillators, a noise source with a fixed seed and simple
// envelopes, so the output is the same byte for byte on every run and machine: the committed files
// can be regenerated and compared. Format: 22 050 Hz, mono, 16-bit PCM, small enough to ship
// (the whole set is under half a megabyte).
//
// The music loop is 16 beats at 125 beats per minute (7.68 s): bass, an arpeggio over Am-F-C-G,
// kick and hat. Every note ends inside the loop, so the last sample leads back into the first
// without a click.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{

constexpr int k_Rate = 22050;
constexpr double k_Pi = 3.14159265358979323846;

/// A deterministic noise source in [-1, 1] (a 32-bit LCG; the seed fixes every file's bytes).
class Noise
{
  public:
    explicit Noise(std::uint32_t i_Seed) : m_State(i_Seed) {}
    double Next()
    {
        m_State = m_State * 1664525u + 1013904223u;
        return static_cast<double>(m_State >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

  private:
    std::uint32_t m_State;
};

using Samples = std::vector<double>;

Samples Silence(double i_Seconds) { return Samples(static_cast<std::size_t>(std::lround(i_Seconds * k_Rate)), 0.0); }

double Sine(double i_Phase) { return std::sin(2.0 * k_Pi * i_Phase); }
double Triangle(double i_Phase)
{
    const double p = i_Phase - std::floor(i_Phase);
    return 4.0 * std::abs(p - 0.5) - 1.0;
}
/// A square wave with its edges softened (the sum of its first harmonics), so it does not buzz.
double SoftSquare(double i_Phase) { return (Sine(i_Phase) + Sine(3.0 * i_Phase) / 3.0 + Sine(5.0 * i_Phase) / 5.0) * 0.8; }

double Note(int i_Midi) { return 440.0 * std::pow(2.0, (i_Midi - 69) / 12.0); }

/// Adds a tone of `i_Hz` at `i_Start` seconds, `i_Length` long, with a 5 ms attack and an
/// exponential decay (`i_Decay` per second) that is forced to zero by the end.
void AddTone(Samples& io_Out, double i_Start, double i_Length, double i_Hz, double i_Level, double i_Decay,
             double (*i_Wave)(double))
{
    const auto first = static_cast<std::size_t>(std::lround(i_Start * k_Rate));
    const auto count = static_cast<std::size_t>(std::lround(i_Length * k_Rate));
    for (std::size_t i = 0; i < count && first + i < io_Out.size(); ++i)
    {
        const double t = static_cast<double>(i) / k_Rate;
        const double attack = std::min(t / 0.005, 1.0);
        const double release = std::min((i_Length - t) / 0.01, 1.0);
        io_Out[first + i] += i_Level * attack * release * std::exp(-i_Decay * t) * i_Wave(i_Hz * t);
    }
}

/// Scales the sound so its loudest sample is at `i_Peak` of full scale.
void Normalise(Samples& io_Samples, double i_Peak)
{
    double peak = 0.0;
    for (double s : io_Samples) peak = std::max(peak, std::abs(s));
    if (peak > 0.0)
        for (double& s : io_Samples) s *= i_Peak / peak;
}

bool WriteWav(const std::filesystem::path& i_Path, const Samples& i_Samples)
{
    std::vector<std::uint8_t> bytes;
    const auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const auto put16 = [&](std::uint16_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    const auto dataBytes = static_cast<std::uint32_t>(i_Samples.size() * 2);
    tag("RIFF");
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(k_Rate);
    put32(k_Rate * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(dataBytes);
    for (double s : i_Samples)
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0))));
    std::ofstream file(i_Path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// -- the sounds -----------------------------------------------------------------------------------

Samples UiClick()
{
    Samples s = Silence(0.05);
    AddTone(s, 0.0, 0.05, 1800.0, 1.0, 90.0, Sine);
    AddTone(s, 0.0, 0.05, 3600.0, 0.3, 140.0, Sine);
    Normalise(s, 0.6);
    return s;
}

Samples Kick()
{
    // A thump whose pitch falls from 180 Hz to 45 Hz, over a short burst of noise.
    Samples s = Silence(0.22);
    Noise noise(7);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const double t = static_cast<double>(i) / k_Rate;
        const double hz = 45.0 + 135.0 * std::exp(-t * 25.0);
        phase += hz / k_Rate;
        const double fade = std::min((0.22 - t) / 0.01, 1.0);
        s[i] = (Sine(phase) * std::exp(-t * 14.0) + (t < 0.012 ? noise.Next() * 0.5 : 0.0)) * fade;
    }
    Normalise(s, 0.9);
    return s;
}

Samples Push()
{
    // A whoosh: noise through a low-pass filter that opens and closes.
    Samples s = Silence(0.3);
    Noise noise(11);
    double low = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const double t = static_cast<double>(i) / k_Rate;
        const double shape = std::sin(k_Pi * t / 0.3);
        const double cutoff = 0.02 + 0.2 * shape;
        low += cutoff * (noise.Next() - low);
        s[i] = low * shape;
    }
    Normalise(s, 0.7);
    return s;
}

Samples Collect()
{
    Samples s = Silence(0.18);
    AddTone(s, 0.0, 0.06, Note(83), 0.8, 10.0, SoftSquare);  // B5
    AddTone(s, 0.06, 0.12, Note(88), 0.8, 14.0, SoftSquare); // E6
    Normalise(s, 0.6);
    return s;
}

Samples BodyBreak()
{
    Samples s = Silence(0.45);
    Noise noise(23);
    double phase = 0.0, low = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const double t = static_cast<double>(i) / k_Rate;
        phase += (120.0 - 80.0 * t / 0.45) / k_Rate;
        low += 0.15 * (noise.Next() - low);
        const double fade = std::min((0.45 - t) / 0.02, 1.0);
        s[i] = (low * 1.5 * std::exp(-t * 9.0) + Triangle(phase) * 0.6 * std::exp(-t * 6.0)) * fade;
    }
    Normalise(s, 0.85);
    return s;
}

Samples LevelCompleted()
{
    Samples s = Silence(0.9);
    const int notes[] = {72, 76, 79, 84}; // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        AddTone(s, 0.12 * i, i == 3 ? 0.54 : 0.2, Note(notes[i]), 0.7, i == 3 ? 4.0 : 8.0, SoftSquare);
    Normalise(s, 0.7);
    return s;
}

Samples LevelFailed()
{
    Samples s = Silence(0.9);
    const int notes[] = {67, 65, 62, 59}; // G4 F4 D4 B3
    for (int i = 0; i < 4; ++i) AddTone(s, 0.18 * i, i == 3 ? 0.36 : 0.2, Note(notes[i]), 0.7, 5.0, Triangle);
    Normalise(s, 0.7);
    return s;
}

Samples MusicLoop()
{
    constexpr double k_Beat = 60.0 / 125.0;
    Samples s = Silence(16 * k_Beat);
    // Am, F, C, G: the root (bass, octave 2) and the chord tones the arpeggio walks through.
    const int roots[4] = {45, 41, 48, 43};
    const int chords[4][3] = {{69, 72, 76}, {65, 69, 72}, {67, 72, 76}, {67, 71, 74}};
    const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    Noise noise(5);
    for (int bar = 0; bar < 4; ++bar)
        for (int beat = 0; beat < 4; ++beat)
        {
            const double at = (bar * 4 + beat) * k_Beat;
            AddTone(s, at, k_Beat * 0.9, Note(roots[bar]), 0.5, 2.5, Triangle);
            for (int half = 0; half < 2; ++half)
            {
                const int step = beat * 2 + half;
                AddTone(s, at + half * k_Beat / 2, k_Beat / 2 * 0.9, Note(chords[bar][pattern[step]]), 0.18, 6.0,
                        SoftSquare);
            }
            if (beat % 2 == 0)
            {
                // Kick: a short falling sine.
                const auto first = static_cast<std::size_t>(std::lround(at * k_Rate));
                double phase = 0.0;
                for (std::size_t i = 0; i < static_cast<std::size_t>(0.15 * k_Rate); ++i)
                {
                    const double t = static_cast<double>(i) / k_Rate;
                    phase += (50.0 + 100.0 * std::exp(-t * 30.0)) / k_Rate;
                    s[first + i] += 0.6 * Sine(phase) * std::exp(-t * 20.0) * std::min((0.15 - t) / 0.01, 1.0);
                }
            }
            // Hat on the off-beat: a few milliseconds of noise.
            const auto hat = static_cast<std::size_t>(std::lround((at + k_Beat / 2) * k_Rate));
            for (std::size_t i = 0; i < static_cast<std::size_t>(0.03 * k_Rate); ++i)
            {
                const double t = static_cast<double>(i) / k_Rate;
                s[hat + i] += 0.08 * noise.Next() * std::exp(-t * 120.0);
            }
        }
    Normalise(s, 0.75);
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder = argc > 1 ? argv[1] : "assets/audio";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const struct
    {
        const char* name;
        std::function<Samples()> make;
    } sounds[] = {
        {"UIClick.wav", UiClick},         {"Kick.wav", Kick},
        {"Push.wav", Push},               {"Collect.wav", Collect},
        {"BodyBreak.wav", BodyBreak},     {"LevelCompleted.wav", LevelCompleted},
        {"LevelFailed.wav", LevelFailed}, {"MusicLoop.wav", MusicLoop},
    };
    for (const auto& sound : sounds)
    {
        const Samples samples = sound.make();
        if (!WriteWav(folder / sound.name, samples))
        {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", (folder / sound.name).string().c_str());
            return 1;
        }
        std::printf("%-20s %6.3f s\n", sound.name, static_cast<double>(samples.size()) / k_Rate);
    }
    return 0;
}
