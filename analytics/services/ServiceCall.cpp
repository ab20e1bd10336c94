/*
 * Builds typed call parameters and converts calls to and from JSON. The factories put a value in
 * the one field that its kind selects. ToJson writes that kind as a word beside the value, and
 * FromJson reads the word first to know which field to fill. ToJsonLine goes through ToJson and
 * only changes key order and text encoding, so FromJson reads its parsed output too.
 */
#include "analytics/services/ServiceCall.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace TavrinSDKSlim::StandIns
{

namespace
{

// Indexed by the numeric value of eParamKind, for writing and for reading, so the order must match
// the enum. A new kind needs its word here at the same position.
constexpr std::string_view k_KindNames[] = {"text", "integer", "float", "bool"};

// Returns the matching index as the kind: "float" is found at index 2, which is eParamKind::Float.
// The match is exact and case-sensitive.
std::optional<eParamKind> KindFromName(std::string_view i_Name)
{
    for (std::size_t i = 0; i < std::size(k_KindNames); ++i)
        if (k_KindNames[i] == i_Name) return static_cast<eParamKind>(i);
    return std::nullopt;
}

} // namespace

ServiceParam ServiceParam::Text(std::string i_Key, std::string i_Value)
{
    // The value fields not set here keep their defaults, so the defaulted operator== compares
    // equal for two parameters of the same key, kind and value.
    ServiceParam p{std::move(i_Key), eParamKind::Text};
    p.text = std::move(i_Value);
    return p;
}

ServiceParam ServiceParam::Integer(std::string i_Key, std::int64_t i_Value)
{
    ServiceParam p{std::move(i_Key), eParamKind::Integer};
    p.integer = i_Value;
    return p;
}

ServiceParam ServiceParam::Float(std::string i_Key, double i_Value)
{
    ServiceParam p{std::move(i_Key), eParamKind::Float};
    p.real = i_Value;
    return p;
}

ServiceParam ServiceParam::Bool(std::string i_Key, bool i_Value)
{
    ServiceParam p{std::move(i_Key), eParamKind::Bool};
    p.flag = i_Value;
    return p;
}

std::string CallId::ToString() const { return epoch + ":" + std::to_string(seq); }

const ServiceParam* ServiceCall::Param(std::string_view i_Key) const
{
    // With duplicate keys the first parameter in the list wins.
    const auto it = std::find_if(params.begin(), params.end(), [&](const ServiceParam& p) { return p.key == i_Key; });
    // The pointer refers into params, so it is valid only while that vector is left unchanged.
    return it == params.end() ? nullptr : &*it;
}

nlohmann::json ToJson(const ServiceCall& i_Call)
{
    nlohmann::json params = nlohmann::json::array();
    for (const ServiceParam& p : i_Call.params)
    {
        nlohmann::json value;
        switch (p.kind)
        {
        case eParamKind::Text: value = p.text; break;
        case eParamKind::Integer: value = p.integer; break;
        case eParamKind::Float: value = p.real; break;
        case eParamKind::Bool: value = p.flag; break;
        }
        params.push_back({{"key", p.key}, {"kind", k_KindNames[static_cast<int>(p.kind)]}, {"value", value}});
    }
    return {{"id", i_Call.id.ToString()}, {"service", i_Call.service}, {"call", i_Call.call},
            {"name", i_Call.name},        {"params", params},           {"frame", i_Call.frame},
            {"time", i_Call.time}};
}

std::string ToJsonLine(const ServiceCall& i_Call)
{
    // Placement names and error texts come from outside; replacing bytes that are not UTF-8 keeps every
    // line parseable where the default would throw.
    // In the order a person reads a call (service, call, name, parameters, then when), not sorted by key.
    const nlohmann::json json = ToJson(i_Call);
    nlohmann::ordered_json line;
    for (const char* key : {"service", "call", "name", "params", "frame", "time", "id"}) line[key] = json.at(key);
    // Indent -1 gives compact output on one line; line breaks inside texts are escaped by the
    // dump.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<ServiceCall> FromJson(const nlohmann::json& i_Json, std::string* o_Error)
{
    // Leaves the error text alone when the caller passed no pointer. On success o_Error is not
    // touched.
    auto fail = [&](std::string i_Why) -> std::optional<ServiceCall> {
        if (o_Error) *o_Error = std::move(i_Why);
        return std::nullopt;
    };
    // A missing key, a value of the wrong type or a sequence number that stoll rejects throws
    // here; the catch below turns each into an empty result.
    try
    {
        ServiceCall call;
        const std::string id = i_Json.at("id").get<std::string>();
        // Splits at the last colon, so an epoch may itself contain one: "a:b:7" gives epoch "a:b"
        // and seq 7.
        const std::size_t colon = id.rfind(':');
        if (colon == std::string::npos) return fail("id \"" + id + "\" has no ':'");
        call.id.epoch = id.substr(0, colon);
        call.id.seq = std::stoll(id.substr(colon + 1));
        call.service = i_Json.at("service").get<std::string>();
        call.call = i_Json.at("call").get<std::string>();
        call.name = i_Json.at("name").get<std::string>();
        call.frame = i_Json.at("frame").get<std::uint64_t>();
        call.time = i_Json.at("time").get<double>();
        for (const nlohmann::json& p : i_Json.at("params"))
        {
            const std::optional<eParamKind> kind = KindFromName(p.at("kind").get<std::string>());
            if (!kind) return fail("unknown parameter kind");
            ServiceParam param{p.at("key").get<std::string>(), *kind};
            const nlohmann::json& value = p.at("value");
            switch (*kind)
            {
            case eParamKind::Text: param.text = value.get<std::string>(); break;
            case eParamKind::Integer: param.integer = value.get<std::int64_t>(); break;
            case eParamKind::Float: param.real = value.get<double>(); break;
            case eParamKind::Bool: param.flag = value.get<bool>(); break;
            }
            call.params.push_back(std::move(param));
        }
        return call;
    }
    catch (const std::exception& e)
    {
        return fail(e.what());
    }
}

} // namespace TavrinSDKSlim::StandIns
