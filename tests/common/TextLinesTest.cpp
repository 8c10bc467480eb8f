// The lines of a text file made anywhere (CR LF, LF, a carriage return alone), and text saved as UTF-16,
// which the readers of 8-bit text refuse naming the encoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WholeFile.h"

namespace {

// Gathers the lines one TextLines cursor yields, checking on the way that Number() counts them
// from 1 (the first line read gives 1, the third 3) and that a cursor at the end keeps refusing
// further lines.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    qx::TextLines cursor(text);
    for (std::string_view line; cursor.Next(line);) {
        lines.emplace_back(line);
        EXPECT_EQ(cursor.Number(), lines.size()) << text;
    }
    std::string_view after;
    // A finished cursor must give false again rather than start over or yield an empty line.
    EXPECT_FALSE(cursor.Next(after)) << text;  // and stays at the end
    return lines;
}

// A CR followed by LF is one line end only in that order, so "a\n\rb" reads as "a", "" and "b",
// and "a\r\r\nb" as "a", "" and "b" too. A final line end adds no empty line after it.
TEST(TextLines, EveryLineEndEndsALine) {
    const std::string longLine(100, 'x');  // past the characters tested one by one
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"LF", "a\nbb\n\nc\n", {"a", "bb", "", "c"}},
        {"CR LF", "a\r\nbb\r\n\r\nc\r\n", {"a", "bb", "", "c"}},
        {"CR alone", "a\rbb\r\rc\r", {"a", "bb", "", "c"}},
        {"no line end at the end", "a\rbb", {"a", "bb"}},
        {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF is two", "a\r\r\nb", {"a", "", "b"}},
        {"a CR LF cut after its CR", "a\r", {"a"}},
        {"long lines of CR", longLine + "\r" + longLine + "\r" + longLine, {longLine, longLine, longLine}},
        {"long lines of CR LF", longLine + "\r\n" + longLine + "\r\n", {longLine, longLine}},
        {"a long line of LF after CR lines", "a\rb\r" + longLine + "\nc", {"a", "b", longLine, "c"}},
        {"long lines of CR before a line feed far on",
         longLine + "\r" + longLine + "\r" + longLine + "\n" + longLine,
         {longLine, longLine, longLine, longLine}},
        {"16 characters and CR LF", std::string(16, 'y') + "\r\n" + std::string(16, 'z') + "\r",
         {std::string(16, 'y'), std::string(16, 'z')}},
        {"empty", "", {}},
        {"one line end", "\r", {""}},
        // A spreadsheet's "CSV UTF-8" writes a byte-order mark first: no part of the first line.
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" "a\r\nb", {"a", "b"}},
        {"the mark alone", "\xEF\xBB\xBF", {}},
        {"the mark is taken once, at the start only", "\xEF\xBB\xBF\xEF\xBB\xBF" "a\n\xEF\xBB\xBF" "b",
         {"\xEF\xBB\xBF" "a", "\xEF\xBB\xBF" "b"}},
        {"two bytes of a mark are text", "\xEF\xBB" "a", {"\xEF\xBB" "a"}},
    };
    // The case name goes with each failure, since the texts hold control bytes that print poorly.
    for (const auto& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << c.name;
}

// Traced: "a\n\nb\n\nc" reads as a, "", b, "", c, every second line empty, so it counts as
// doubled. "a\n\nb\n" reads as a, "", b, and one empty line between two others is not enough. A
// text of blank lines alone is never doubled.
TEST(TextLines, DoubledLineEndsAreKnownByEveryOtherLineEmpty) {
    const struct {
        const char* name;
        std::string text;
        bool doubled;
    } cases[] = {
        {"CR CR LF", "a\r\r\nb\r\r\nc\r\r\n", true},
        {"LF LF, no end at the last line", "a\n\nb\n\nc", true},
        {"a blank line of the file doubled too", "a\r\r\n\r\r\nb\r\r\nc\r\r\n", true},
        {"after a byte-order mark", "\xEF\xBB\xBF" "a\r\r\nb\r\r\nc\r\r\n", true},
        {"plain CR LF", "a\r\nb\r\nc\r\n", false},
        {"one blank line among others", "a\nb\n\nc\nd\n", false},
        {"two lines parted by a blank one", "a\n\nb\n", false},
        {"the second line not empty", "a\nb\n\nc\n\nd\n", false},
        {"empty", "", false},
        {"blank lines only", "\n\n\n\n", false},
    };
    for (const auto& c : cases) {
        // The hint and the check must agree: DoubledLineEndsHint gives text exactly when
        // LineEndsDoubled is true.
        EXPECT_EQ(qx::LineEndsDoubled(c.text), c.doubled) << c.name;
        EXPECT_EQ(qx::DoubledLineEndsHint(c.text).empty(), !c.doubled) << c.name;
    }
}

TEST(TextLines, Utf16IsKnownAndRefusedByName) {
    using qx::Utf16;
    // Builds UTF-16 little-endian from ASCII, each character followed by a zero byte, optionally
    // after the FF FE mark, so "1" becomes the two bytes '1', 0.
    const auto le = [](std::string_view ascii, bool mark) {
        std::string out = mark ? "\xFF\xFE" : "";
        for (char ch : ascii) out += std::string{ch, '\0'};
        return out;
    };
    // The big-endian form puts the zero byte first and uses the FE FF mark.
    const auto be = [](std::string_view ascii, bool mark) {
        std::string out = mark ? "\xFE\xFF" : "";
        for (char ch : ascii) out += std::string{'\0', ch};
        return out;
    };
    // The last three texts have zero bytes that do not alternate with characters. In the
    // seventh-character case the twelve bytes of "abcdef" are followed by two zeros side by side,
    // so none of them count as UTF-16.
    const struct {
        const char* name;
        std::string text;
        Utf16 order;
    } cases[] = {
        {"little-endian with its mark", le("Gauge\r\n", true), Utf16::LittleEndian},
        {"big-endian with its mark", be("Gauge\r\n", true), Utf16::BigEndian},
        {"little-endian without", le("2019-06-16 12:00\t318.4\r\n", false), Utf16::LittleEndian},
        {"big-endian without", be("2019-06-16 12:00\t318.4\r\n", false), Utf16::BigEndian},
        {"one character", le("1", false), Utf16::LittleEndian},
        {"8-bit text", "Gauge\r\n", Utf16::None},
        {"UTF-8 with its mark", "\xEF\xBB\xBFGauge\r\n", Utf16::None},
        {"a mark alone is too short to tell", "\xFF", Utf16::None},
        // A binary file picked by mistake: zeros side by side.
        {"a record length", std::string("\x04\0\0\0\x10\0\0\0", 8), Utf16::None},
        {"a zero byte later in 8-bit text", std::string("k=1\0\r\n", 6), Utf16::None},
        {"a zero in the seventh character", le("abcdef", false).substr(0, 12) + std::string("\0\0", 2) + "x",
         Utf16::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qx::Utf16Of(c.text), c.order) << c.name;
        // RefuseUtf16 runs on every case, so text that is not UTF-16 must pass through it as well.
        const Outcome read = qx::RefuseUtf16("/data/gauge.txt", c.text);
        if (c.order == Utf16::None) {
            // Text that is not UTF-16 must give a plain success, not a success with a warning.
            EXPECT_TRUE(read.IsOk() && !read.HasWarning()) << c.name << ": " << read.Message();
            continue;
        }
        EXPECT_EQ(read.kind(), Outcome::Kind::Refused) << c.name;
        // rfind from position 0 finds a match only at the start, so this checks the message begins
        // with the path and the byte order, e.g. "/data/gauge.txt is UTF-16 (little-endian) text".
        EXPECT_EQ(read.Message().rfind(std::string("/data/gauge.txt is UTF-16 (") +
                                           (c.order == Utf16::BigEndian ? "big" : "little") + "-endian) text",
                                       0),
                  0u)
            << read.Message();
    }
}

}  // namespace
