#pragma once
// The body animation of a character, reduced to what game code reads and writes: on/off, playback
// speed, the current state and its parameters. No clips are evaluated here; a backend that plays
// clips reads the state name and the normalised time.

#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

class Animator : public Component
{
  public:
    /// Reads or writes the authored fields by name (templates).
    void Reflect(Reflector& io_Reflector) override;


    /// Playback speed multiplier (1 = authored speed).
    float Speed() const { return m_Speed; }
    void SetSpeed(float i_Speed) { m_Speed = i_Speed; }

    /// Switches to a state and restarts its time.
    void Play(std::string_view i_State)
    {
        m_State.assign(i_State);
        m_StateTime = 0.0f;
    }
    const std::string& CurrentState() const { return m_State; }
    /// Seconds of scaled time spent in the current state, times Speed.
    float StateTime() const { return m_StateTime; }
    /// The state's time over `i_ClipLength` seconds (1 = one full play of a clip of that length).
    float NormalizedTime(float i_ClipLength) const
    {
        return i_ClipLength > 0.0f ? m_StateTime / i_ClipLength : 0.0f;
    }

    // Parameters by name, as a state machine would read them.
    void SetFloat(std::string_view i_Name, float i_Value) { Param(i_Name) = i_Value; }
    float GetFloat(std::string_view i_Name) const { return Find(i_Name); }
    void SetBool(std::string_view i_Name, bool i_Value) { Param(i_Name) = i_Value ? 1.0f : 0.0f; }
    bool GetBool(std::string_view i_Name) const { return Find(i_Name) != 0.0f; }
    void SetInteger(std::string_view i_Name, int i_Value) { Param(i_Name) = static_cast<float>(i_Value); }
    int GetInteger(std::string_view i_Name) const { return static_cast<int>(Find(i_Name)); }

    void Update() override;

  private:
    float& Param(std::string_view i_Name)
    {
        for (auto& [name, value] : m_Params)
            if (name == i_Name) return value;
        return m_Params.emplace_back(std::string(i_Name), 0.0f).second;
    }
    float Find(std::string_view i_Name) const
    {
        for (const auto& [name, value] : m_Params)
            if (name == i_Name) return value;
        return 0.0f;
    }

    float m_Speed = 1.0f;
    std::string m_State = "Idle";
    float m_StateTime = 0.0f;
    std::vector<std::pair<std::string, float>> m_Params;
};

} // namespace engine
