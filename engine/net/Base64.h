#pragma once
// Standard Base64 (RFC 4648, alphabet A-Z a-z 0-9 + /, '=' padding). Decoding skips ASCII whitespace
// (line breaks of wrapped text) and refuses anything else that is not of the alphabet, a length that
// is not a whole number of quads, and padding anywhere but at the end.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// The bytes of `i_Text`, or nothing when it is not valid Base64.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view i_Text);
std::string EncodeBase64(const std::uint8_t* i_Data, std::size_t i_Size);

} // namespace engine
