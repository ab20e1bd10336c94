/*
 * Runs known text pairs through the Base64 decoder and back through the encoder, then checks that
 * malformed text yields no result.
 */
#include "engine/net/Base64.h"

#include <gtest/gtest.h>

namespace
{

std::string Text(const std::vector<std::uint8_t>& i_Bytes) { return std::string(i_Bytes.begin(), i_Bytes.end()); }

TEST(Base64, DecodesTheStandardVectors)
{
    // RFC 4648, section 10, with and without line breaks.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"Zg==", "f"},     {"Zm8=", "fo"},          {"Zm9v", "foo"},
        {"Zm9vYg==", "foob"}, {"Zm9vYmE=", "fooba"}, {"Zm9v\r\nYmFy", "foobar"},
    };
    for (const auto& [encoded, decoded] : cases)
    {
        const auto bytes = engine::DecodeBase64(encoded);
        ASSERT_TRUE(bytes) << encoded;
        EXPECT_EQ(Text(*bytes), decoded);
        // The encoder is expected to emit no line breaks, so the input holding CR LF is compared
        // with its joined form.
        EXPECT_EQ(engine::EncodeBase64(bytes->data(), bytes->size()), std::string(encoded).find('\n') == std::string::npos
                                                                          ? std::string(encoded)
                                                                          : std::string("Zm9vYmFy"));
    }
}

TEST(Base64, RefusesWhatIsNotBase64)
{
    // Lengths that are not a multiple of four, misplaced padding and characters outside the
    // standard alphabet, such as '-', must each fail.
    for (const char* bad : {"Zm9", "Zg=", "Z===", "Zg==Zg==", "Zm9v!", "Zm-v", "=Zm9", "Zg=a", "<html>"})
        EXPECT_FALSE(engine::DecodeBase64(bad)) << bad;
}

} // namespace
