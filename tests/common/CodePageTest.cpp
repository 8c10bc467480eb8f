// The 8-bit text of the model's files: every byte reads as a character and writes back as itself; a
// character without a byte is refused and named.
#include "CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CodePage, EveryByteReadsAsACharacterAndWritesBackAsItself) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    const std::string text = qx::FromCodePage(bytes);
    EXPECT_EQ(qx::CharacterCount(text), 256u);
    EXPECT_EQ(qx::ToCodePage(text), bytes);
}

TEST(CodePage, CharactersAndTheirBytes) {
    const struct {
        const char* utf8;
        const char* bytes;  // nullptr: no byte
        const char* unwritable;
    } cases[] = {
        {"R\xC3\xAD"
         "o",
         "R\xED"
         "o",
         ""},                                               // "Río", as a Windows editor writes it
        {"\xE2\x82\xAC", "\x80", ""},                       // the euro sign, in the block the code page fills
        {"\xC5\xB8", "\x9F", ""},                           // a capital Y with diaeresis
        {"\xC2\x81", "\x81", ""},                           // a byte the code page leaves unassigned
        {"\xC2\xA0\xC3\xBF", "\xA0\xFF", ""},               // the upper half, as in Latin-1
        {"a\xCE\xA9", nullptr, "\xCE\xA9"},                 // a capital omega has no byte
        {"\xC2\x80", nullptr, "\xC2\x80"},                  // U+0080: its byte stands for the euro sign
        {"x\xC3", nullptr, "\xC3"},                         // cut short: no UTF-8
        {"\xC0\xAF", nullptr, "\xC0"},                      // an overlong form: no UTF-8
        {"\xF0\x9F\x98\x80", nullptr, "\xF0\x9F\x98\x80"},  // beyond the basic plane
    };
    for (const auto& c : cases) {
        std::string unwritable;
        const std::optional<std::string> bytes = qx::ToCodePage(c.utf8, &unwritable);
        if (c.bytes == nullptr) {
            EXPECT_FALSE(bytes) << c.utf8;
            EXPECT_EQ(unwritable, c.unwritable) << c.utf8;
            continue;
        }
        ASSERT_TRUE(bytes) << c.utf8;
        EXPECT_EQ(*bytes, c.bytes);
        EXPECT_EQ(qx::FromCodePage(c.bytes), c.utf8);
    }
    EXPECT_EQ(qx::CharacterCount("R\xC3\xAD"
                                 "o"),
              3u);
}

}  // namespace
