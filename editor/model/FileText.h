// Whole-file reading and the safe replacement of a file, for every file the editor writes: the new
// text goes to a temporary file beside the target and is renamed over it only once it is complete,
// so a save that fails leaves the previous file as it was.
#pragma once

#include <string>
#include <string_view>

namespace FileText {

// The whole file into `content`. False with a message naming the file when it cannot be opened or
// read; `content` is then empty.
bool ReadWhole(const std::string& path, std::string& content, std::string& error);

// Replaces the file at `path` by `text`, keeping the previous file's permissions. False with a
// message naming the file when anything failed; the previous file is then unchanged.
bool WriteAtomically(const std::string& path, std::string_view text, std::string& error);

}  // namespace FileText
