// Whole-file reading and the safe replacement of a file, for every file the editor reads and writes:
// the new text goes to a temporary file beside the target and is renamed over it only once it is
// complete, so a save that fails leaves the previous file as it was.
#pragma once

#include <string>
#include <string_view>

#include "Outcome.h"

namespace WholeFile {

// The whole file, or a FileError naming it when it cannot be opened or read.
Loaded<std::string> Read(const std::string& path);

// Replaces the file at `path` by `text`, keeping the previous file's permissions. A FileError naming
// the file when anything failed; the previous file is then unchanged.
Outcome WriteAtomically(const std::string& path, std::string_view text);

}  // namespace WholeFile
