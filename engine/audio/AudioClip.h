#pragma once
// A sound asset as components refer to it: where it is, and how long it lasts.

#include <string>

namespace engine
{

class Reflector;

/// A clip by value: copying it copies the path. The audio backend loads and caches the sound data by
/// path; components never hold samples. JSON: {"path": "audio/click.wav", "duration": 0.12}.
struct AudioClip
{
    /// Asset path relative to the asset root; empty means no clip.
    std::string path;
    /// Length in seconds; 0 when unknown (a backend that loads the file can tell).
    float duration = 0.0f;

    explicit operator bool() const { return !path.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;

    void Reflect(Reflector& r);
};

} // namespace engine
