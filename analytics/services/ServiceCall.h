#pragma once
// One call that reached an outside analytics service: which service, which call, the event name and
// the parameters with their kinds, stamped with the frame and game time it was made at and an id
// that a receiver uses to drop a repeat.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TavrinSDKSlim::StandIns
{

/// The kind of a parameter value, as the service's own call takes it.
enum class eParamKind : int
{
    Text = 0,
    Integer = 1,
    Float = 2,
    Bool = 3,
};

struct ServiceParam
{
    std::string key;
    eParamKind kind = eParamKind::Text;
    std::string text;
    std::int64_t integer = 0;
    double real = 0.0;
    bool flag = false;

    static ServiceParam Text(std::string i_Key, std::string i_Value);
    static ServiceParam Integer(std::string i_Key, std::int64_t i_Value);
    static ServiceParam Float(std::string i_Key, double i_Value);
    static ServiceParam Bool(std::string i_Key, bool i_Value);

    bool operator==(const ServiceParam&) const = default;
};

/// Where a call sits in the order of everything one outbox ever held: the outbox's epoch (a fresh one
/// whenever the outbox starts from nothing) and the position within it.
struct CallId
{
    std::string epoch;
    std::int64_t seq = 0;

    /// "<epoch>:<seq>".
    std::string ToString() const;
    bool operator==(const CallId&) const = default;
};

struct ServiceCall
{
    CallId id;
    std::string service;
    std::string call;
    std::string name;
    std::vector<ServiceParam> params;
    std::uint64_t frame = 0;
    double time = 0.0;

    /// The parameter called `i_Key`, or none.
    const ServiceParam* Param(std::string_view i_Key) const;
};

/// The call as one JSON object: {"id", "service", "call", "name", "params": [{"key", "kind", "value"}],
/// "frame", "time"}. Texts that are not valid UTF-8 are written with replacement characters, so no
/// text can break a JSON line.
nlohmann::json ToJson(const ServiceCall& i_Call);
/// The call written by ToJson, or nothing (with `o_Error` set) when the object is not one.
std::optional<ServiceCall> FromJson(const nlohmann::json& i_Json, std::string* o_Error = nullptr);
/// ToJson as one line of compact text, without the line break.
std::string ToJsonLine(const ServiceCall& i_Call);

} // namespace TavrinSDKSlim::StandIns
