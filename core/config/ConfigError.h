#pragma once
// The one error type of the configuration assets: a file that cannot be read, a value of the wrong
// type, or data the game cannot run with (an empty list that is read by index, a missing entry).
// A configuration error is a set-up error: the game does not try to run around it.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace TavrinSDKSlim
{

class ConfigError : public std::runtime_error
{
  public:
    /// `i_File`: the asset path of the configuration file ("" when the record was built in code);
    /// `i_Field`: the field path inside it, as "Levels.PlayerNumber" or "GamePlay.Enemy.Nicks[2].Names"
    /// ("" for the whole file); `i_Problem`: what is wrong there.
    /// The message reads "<file>: <field>: <problem>", leaving out the empty parts.
    ConfigError(std::string i_File, std::string i_Field, std::string i_Problem);

    const std::string& File() const { return m_File; }
    const std::string& Field() const { return m_Field; }
    const std::string& Problem() const { return m_Problem; }

  private:
    std::string m_File;
    std::string m_Field;
    std::string m_Problem;
};

/// One problem found by a record's validation: the field path and what is wrong with it.
struct ConfigIssue
{
    std::string Field;
    std::string Problem;

    bool operator==(const ConfigIssue&) const = default;
};

/// Entry `i_Index` of a list that is read by level number. The index is clamped to the last entry,
/// as the level lists are; it is also held at the first entry, so a level number below 1 (never
/// stored, but the storage reports 0 before the game manager sets one) reads the first entry rather
/// than memory outside the list. An empty list is a configuration error naming `i_Field`.
template <class T> const T& ClampedEntry(const std::vector<T>& i_List, int i_Index, const char* i_Field)
{
    if (i_List.empty()) throw ConfigError("", i_Field, "must hold at least one entry");
    if (i_Index <= 0) return i_List.front();
    const std::size_t index = static_cast<std::size_t>(i_Index);
    return index < i_List.size() ? i_List[index] : i_List.back();
}

/// Appends an issue for `i_Field` when `i_List` is empty.
template <class T>
void RequireEntries(const std::vector<T>& i_List, std::string i_Field, std::vector<ConfigIssue>& o_Issues)
{
    if (i_List.empty()) o_Issues.push_back({std::move(i_Field), "must hold at least one entry"});
}

/// Appends an issue for `i_Field` unless `i_Value` is above 0 (a capacity, a radius: zero would
/// divide play by nothing).
inline void RequirePositive(float i_Value, std::string i_Field, std::vector<ConfigIssue>& o_Issues)
{
    if (!(i_Value > 0.0f))
        o_Issues.push_back({std::move(i_Field), "must be above 0, found " + std::to_string(i_Value)});
}

} // namespace TavrinSDKSlim
