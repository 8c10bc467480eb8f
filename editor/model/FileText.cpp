/*
 * Reads a whole file into a string, and replaces a file by writing the new text to a fresh
 * temporary file beside it, then renaming that file over the target. The target is touched only by
 * the final rename.
 */
#include "FileText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace FileText {

// Cleared first so that `content` is empty on every failure; binary mode keeps the bytes as
// stored.
bool ReadWhole(const std::string& path, std::string& content, std::string& error) {
    content.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": the file cannot be opened (" + std::strerror(errno) + ")";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Only a read error fails, so an empty file gives empty content and true.
    if (in.bad()) {
        error = path + ": the file cannot be read";
        return false;
    }
    content = buffer.str();
    return true;
}

bool WriteAtomically(const std::string& path, std::string_view text, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::random_device rd;
    fs::path temp;
    FILE* f = nullptr;
    // The "x" mode refuses an existing name, so each attempt draws a new one, such as
    // "a.ctl.saving-4821" for "a.ctl".
    for (int attempt = 0; attempt < 20 && !f; ++attempt) {
        temp = target;
        temp += ".saving-" + std::to_string(rd() % 1000000);
        f = std::fopen(temp.c_str(), "wbx");  // x: never reuse an existing file
    }
    if (!f) {
        error = path + ": cannot create a temporary file beside it (" + std::strerror(errno) + ")";
        return false;
    }
    // All three steps run even when one fails, so the file is always closed.
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const bool flushed = std::fflush(f) == 0;
    const bool closed = std::fclose(f) == 0;
    std::error_code ec;
    if (!(written && flushed && closed)) {
        fs::remove(temp, ec);
        error = path + ": the file could not be written; the previous file is unchanged";
        return false;
    }
    // Errors from these calls are cleared by a successful rename, so only a failed rename stops
    // the save.
    if (fs::exists(target, ec)) fs::permissions(temp, fs::status(target, ec).permissions(), ec);
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        error = path + ": the saved file could not replace the previous one (" + ec.message() + ")";
        return false;
    }
    return true;
}

}  // namespace FileText
