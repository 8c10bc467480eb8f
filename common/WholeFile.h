// Reading a whole file into memory, for the text files both programs read (control files, settings,
// projects, tips, bathymetry, measured data), and the lines of such a text.
//
// Only a regular file is read: a folder, a named pipe, a device or a socket is refused with a message
// that says what it is (a named pipe would otherwise block the read for ever). The file is opened
// without waiting, checked on the open descriptor (so nothing can swap it in between), and read up to
// a limit the caller gives: a file larger than any real one of its kind is refused before memory is
// taken for it, and the memory taken is the file's size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "Outcome.h"

namespace qx {

// What a path names when it is no regular file: "a folder", "a named pipe (FIFO)", "a device",
// "a socket"; empty for a regular file or a path that names nothing.
std::string NonFileKind(const std::filesystem::path& path);

// The whole content of the file at `path`, at most `maxBytes` of it. A file that cannot be opened or
// read is a FileError naming it and the system's reason; one that is no regular file or larger than
// maxBytes is Refused. `what` names the kind of file in the size message ("a control file").
Loaded<std::string> ReadWholeFile(const std::filesystem::path& path, uintmax_t maxBytes,
                                  std::string_view what = "such a file");

// The three bytes EF BB BF that a spreadsheet's "CSV UTF-8" and many editors write before UTF-8 text.
// Every reader of a text file takes a file that begins with it as the same file without it.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
inline bool HasUtf8ByteOrderMark(std::string_view text) {
    return text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark;
}
inline std::string_view WithoutUtf8ByteOrderMark(std::string_view text) {
    return HasUtf8ByteOrderMark(text) ? text.substr(kUtf8ByteOrderMark.size()) : text;
}

// The lines of a text one after another, without a table of them. A line ends at CR LF, at a line feed
// or at a carriage return alone (the line end of older Mac text and of a spreadsheet's "CSV
// (Macintosh)"); a last line without a line end counts, and the end of the text after a line end
// makes no further, empty line. A UTF-8 byte-order mark at the start of the text is no part of the
// first line. Each line costs the search for its end only: its first characters
// are tested one by one (blank and short lines end there), then memchr, many times faster on a long
// line, finds the next line feed and a carriage return before it. The line feed found is kept, so
// that a text of carriage returns alone is searched once for a line feed, not once a line.
class TextLines {
  public:
    explicit TextLines(std::string_view text) : text_(WithoutUtf8ByteOrderMark(text)) {}
    // The next line, without its line end; false after the last. Inline, as a file of blank lines
    // costs little more than this call a line.
    bool Next(std::string_view& line) {
        const std::string_view text = text_;
        const size_t size = text.size(), start = pos_;
        if (start >= size) return false;
        const size_t quick = size - start > 16 ? start + 16 : size;
        size_t end = start;
        while (end < quick && text[end] != '\n' && text[end] != '\r') ++end;
        if (end == quick && end < size) end = FarEnd(end);
        line = text.substr(start, end - start);
        pos_ = end >= size                                                    ? size
               : text[end] == '\r' && end + 1 < size && text[end + 1] == '\n' ? end + 2
                                                                              : end + 1;
        ++number_;
        return true;
    }
    // The number of the line last returned, from 1.
    size_t Number() const { return number_; }

  private:
    // The end of a line that runs past `from`: the first CR or LF from there on, or the text's size.
    size_t FarEnd(size_t from);

    std::string_view text_;
    size_t pos_ = 0;     // where the next line starts
    size_t number_ = 0;  // lines returned
    size_t lf_ = 0;      // the first line feed from where it was last sought (the size for none)
};

// True when every other line of the text is empty, from its second line on, in a text of at least
// three lines that are not (two lines parted by a blank one are no sign): the form a file takes whose
// line ends were doubled (CR CR LF, a CR LF file converted to CR LF a second time), on which a reader
// that counts lines goes wrong at its second line.
bool LineEndsDoubled(std::string_view text);
// For a message of a reader that a blank line stopped or shifted: " The file may have doubled line
// ends: every other line of it is empty." when LineEndsDoubled(text), else empty.
std::string DoubledLineEndsHint(std::string_view text);

// Text saved as UTF-16 (a spreadsheet's "Unicode text", an editor's "Unicode"): known by its
// byte-order mark, or without one by its first characters (up to 8), each a zero byte beside a byte
// that is none, on the same side: so UTF-16 text of the Latin alphabet begins, and no 8-bit or UTF-8
// text. A binary file picked by mistake (a linkage file, whose record lengths hold zeros side by side)
// is not taken for UTF-16.
enum class Utf16 { None, LittleEndian, BigEndian };
Utf16 Utf16Of(std::string_view text);
// "UTF-16 (little-endian)", "UTF-16 (big-endian)".
std::string Utf16Name(Utf16 order);
// For a reader of 8-bit text: Refused, naming the file and the encoding, when `text` is UTF-16 (read
// as bytes, every other byte would be a zero); else Ok.
Outcome RefuseUtf16(std::string_view name, std::string_view text);

}  // namespace qx
