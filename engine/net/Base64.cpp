/*
 * Converts between bytes and Base64 text in groups of three bytes and four characters, 24 bits at
 * a time. Both directions share one alphabet: encoding indexes it directly, while decoding uses a
 * reverse table built from it at compile time.
 */
#include "engine/net/Base64.h"

#include <array>

namespace engine
{
namespace
{
constexpr char k_Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> BuildTable()
{
    // Starting at -1 rather than 0 matters because 0 is the valid value of 'A'; the decoder takes
    // a negative entry as a refusal.
    std::array<int, 256> table{};
    for (int& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(k_Alphabet[i])] = i;
    return table;
}
constexpr std::array<int, 256> k_Table = BuildTable();

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
} // namespace

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view i_Text)
{
    std::vector<std::uint8_t> out;
    out.reserve(i_Text.size() / 4 * 3);
    int quad[4];
    int filled = 0;
    int padding = 0;
    for (char c : i_Text)
    {
        if (IsSpace(c)) continue;
        if (padding > 0 && c != '=') return std::nullopt; // data after padding
        if (c == '=')
        {
            // Two characters are needed to make even one byte, so '=' can only stand third or
            // fourth in a quad.
            if (filled < 2) return std::nullopt;
            ++padding;
            quad[filled++] = 0;
        }
        else
        {
            const int v = k_Table[static_cast<unsigned char>(c)];
            if (v < 0) return std::nullopt;
            quad[filled++] = v;
        }
        if (filled == 4)
        {
            // "QQ==" gives 16, 16, 0, 0, so bits is 0x410000 and, with padding at 2, only the byte
            // 0x41 is written.
            const std::uint32_t bits = (static_cast<std::uint32_t>(quad[0]) << 18) | (static_cast<std::uint32_t>(quad[1]) << 12) |
                                       (static_cast<std::uint32_t>(quad[2]) << 6) | static_cast<std::uint32_t>(quad[3]);
            out.push_back(static_cast<std::uint8_t>(bits >> 16));
            if (padding < 2) out.push_back(static_cast<std::uint8_t>(bits >> 8));
            if (padding < 1) out.push_back(static_cast<std::uint8_t>(bits));
            filled = 0;
            if (padding > 0) padding = 3; // nothing but whitespace may follow
        }
    }
    // Leftover characters mean a truncated quad; empty text passes and gives an empty vector.
    if (filled != 0) return std::nullopt;
    return out;
}

std::string EncodeBase64(const std::uint8_t* i_Data, std::size_t i_Size)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters.
    out.reserve((i_Size + 2) / 3 * 4);
    for (std::size_t i = 0; i < i_Size; i += 3)
    {
        const std::uint32_t a = i_Data[i];
        const std::uint32_t b = i + 1 < i_Size ? i_Data[i + 1] : 0;
        const std::uint32_t c = i + 2 < i_Size ? i_Data[i + 2] : 0;
        const std::uint32_t bits = (a << 16) | (b << 8) | c;
        out += k_Alphabet[(bits >> 18) & 63];
        out += k_Alphabet[(bits >> 12) & 63];
        out += i + 1 < i_Size ? k_Alphabet[(bits >> 6) & 63] : '=';
        out += i + 2 < i_Size ? k_Alphabet[bits & 63] : '=';
    }
    return out;
}

} // namespace engine
