// The 8-bit text of the model's files.
//
// The control file, the bathymetry files, "graph.npt", and the titles, constituent names and units of a
// linkage file hold one byte a character in the Western code page of the systems the model came from
// (Windows-1252): "Río" is the three bytes 52 ED 6F. Both programs hold text as UTF-8, so a text is turned into UTF-8 where it is read
// and back into bytes where it is written, and a width in the file (the 8 columns of a field) is a
// count of those bytes, which is the count of characters.
//
// Every byte has a character, so any file reads and writes back byte for byte: the five bytes the
// code page leaves unassigned (81, 8D, 8F, 90, 9D) stand for the control characters of the same
// numbers. A character the code page has no byte for cannot be written; `ToCodePage` says which.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qx {

// The bytes as UTF-8, one character a byte.
std::string FromCodePage(std::string_view bytes);

// The UTF-8 text as bytes, or nothing when it holds a character without a byte (or is not UTF-8);
// then `unwritable`, when given, receives that character as UTF-8 (the bad byte itself when the text
// is not UTF-8).
std::optional<std::string> ToCodePage(std::string_view utf8, std::string* unwritable = nullptr);

// The characters of a UTF-8 text: the bytes it takes in the file when every one can be written.
size_t CharacterCount(std::string_view utf8);

// A code point (below 0x110000) appended as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace qx
