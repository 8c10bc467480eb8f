/*
 * Reads a whole file into a string, and saves a text by writing it to a new temporary file beside
 * the target, then renaming it over the target. The rename happens only after the write, flush and
 * close have all succeeded; on any failure the temporary file is removed and the target keeps its
 * previous contents.
 */
#include "WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace WholeFile {

Loaded<std::string> Read(const std::string& path) {
    // Binary mode keeps the CR LF line ends exactly as they are on disk.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {Outcome::FileError(path + ": the file cannot be opened (" + std::strerror(errno) + ")")};
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return {Outcome::FileError(path + ": the file cannot be read")};
    return {Outcome::Ok(), buffer.str()};
}

Outcome WriteAtomically(const std::string& path, std::string_view text) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::random_device rd;
    fs::path temp;
    FILE* f = nullptr;
    for (int attempt = 0; attempt < 20 && !f; ++attempt) {
        temp = target;
        // A random suffix of up to six digits. A clash with an existing file makes the exclusive
        // open fail, and the next of the 20 attempts tries another name.
        temp += ".saving-" + std::to_string(rd() % 1000000);
        f = std::fopen(temp.c_str(), "wbx");  // x: never reuse an existing file
    }
    if (!f)
        return Outcome::FileError(path + ": cannot create a temporary file beside it (" +
                                  std::strerror(errno) + ")");
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const bool flushed = std::fflush(f) == 0;
    const bool closed = std::fclose(f) == 0;
    std::error_code ec;
    if (!(written && flushed && closed)) {
        fs::remove(temp, ec);
        return Outcome::FileError(path + ": the file could not be written; the previous file is unchanged");
    }
    // The target's permissions are copied to the new file first, so replacing the file does not
    // reset its mode.
    if (fs::exists(target, ec)) fs::permissions(temp, fs::status(target, ec).permissions(), ec);
    // Rename replaces the target in one step, so the target never holds a partly written text.
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return Outcome::FileError(path + ": the saved file could not replace the previous one (" +
                                  ec.message() + ")");
    }
    return Outcome::Ok();
}

}  // namespace WholeFile
