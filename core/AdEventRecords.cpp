#include "core/AdEventRecords.h"

#include <charconv>

namespace TavrinSDKSlim
{

IAdNetworkError::IAdNetworkError(std::string_view i_Code, std::string i_Description)
    : description(std::move(i_Description))
{
    int parsed = 0;
    const char* end = i_Code.data() + i_Code.size();
    const auto [stop, error] = std::from_chars(i_Code.data(), end, parsed);
    // Only a whole decimal number counts: "12abc" is no more a code than "abc".
    if (error == std::errc() && stop == end) code = parsed;
}

std::string IAdNetworkError::ToString() const { return std::to_string(code) + " : " + description; }

} // namespace TavrinSDKSlim
