// Reading a whole file into memory, for the text files both programs read (control files, settings,
// projects, tips).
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

}  // namespace qx
