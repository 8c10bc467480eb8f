/*
 * Implements path splitting and resolution that accept both separators and a drive prefix,
 * existence checks, folder creation, the per-user settings paths, a private temporary folder made
 * once and cached behind a mutex, and an arctangent. RelativePath proves its result through
 * AbsolutePath, and ViewerTempFile and DeleteViewerTempFiles both work on the folder
 * ViewerTempFolder caches.
 */
#include "PathUtilities.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>

#include "Formatting.h"

namespace fs = std::filesystem;

namespace General_Utilities {

namespace {

bool HasDrive(std::string_view p) {
    return p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

// Position of the last separator, or of the drive colon when there is no separator after it.
size_t LastSeparator(std::string_view p) {
    for (size_t i = p.size(); i-- > 0;)
        if (IsSeparator(p[i])) return i;
    // With no separator, a path like "C:a.qxl" splits after the colon, so the drive stays in the
    // folder part.
    return HasDrive(p) ? 1 : std::string_view::npos;
}

bool EndsWithSeparator(std::string_view p) {
    return !p.empty() && IsSeparator(p.back());
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// A stored relative remainder in this system's separators.
std::string Native(std::string_view p) {
    std::string out(p);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

std::string ErrnoText() {
    return std::strerror(errno);
}

}  // namespace

// ---- Paths ------------------------------------------------------------------------------------------

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

SplitParts SplitPath(std::string_view path) {
    const size_t k = LastSeparator(path);
    if (k == std::string_view::npos) return {"", std::string(path)};
    SplitParts parts{std::string(path.substr(0, k + 1)), std::string(path.substr(k + 1))};
    // Only the bare-drive case lacks a trailing separator here: "C:run1.qxl" gives folder "C:",
    // then "C:\".
    if (!EndsWithSeparator(parts.folder)) parts.folder += '\\';
    return parts;
}

SplitExtParts SplitPathExt(std::string_view path) {
    const size_t k = LastSeparator(path);
    const size_t nameStart = k == std::string_view::npos ? 0 : k + 1;
    size_t dot = path.rfind('.');
    // A dot inside the folder part is no extension: "run.1/data" has name "data" and no extension.
    if (dot != std::string_view::npos && dot < nameStart) dot = std::string_view::npos;
    SplitExtParts parts;
    parts.folder = std::string(path.substr(0, nameStart));
    const size_t nameEnd = dot == std::string_view::npos ? path.size() : dot;
    parts.name = std::string(path.substr(nameStart, nameEnd - nameStart));
    if (dot != std::string_view::npos) parts.extension = std::string(path.substr(dot + 1));
    return parts;
}

bool FolderExists(std::string_view path) {
    const std::string_view p = TrimBlanks(path);
    if (p.empty()) return false;
    std::error_code ec;
    return fs::is_directory(fs::path(std::string(p)), ec);
}

bool FileExists(std::string_view path) {
    const std::string_view p = TrimBlanks(path);
    if (p.empty()) return false;
    const SplitParts parts = SplitPath(p);
    if (parts.folder.empty() || !FolderExists(parts.folder)) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(std::string(p)), ec);
}

std::string AbsolutePath(std::string_view base, std::string_view relative) {
    std::string b(TrimBlanks(base));
    // A base that is a file path or a missing folder falls back to its folder part when that
    // exists, else to empty, which the separator added below turns into "/".
    if (!b.empty() && !FolderExists(b) && LastSeparator(b) != std::string::npos) {
        const SplitParts parts = SplitPath(b);
        b = FolderExists(parts.folder) ? parts.folder : "";
    }
    if (!EndsWithSeparator(b)) b += '/';

    const auto up = [](std::string& folder) {
        // Search backwards from the second-last character, so that the folder's own trailing
        // separator is passed over.
        if (folder.size() < 2) return;
        // Example: "/a/b/" stops at the separator after "a" and becomes "/a/"; a one-character
        // folder such as "/" is left as is, so surplus "../" prefixes stop at the root.
        for (size_t i = folder.size() - 1; i-- > 0;) {
            if (IsSeparator(folder[i])) {
                folder.resize(i + 1);
                return;
            }
        }
    };
    if (StartsWith(relative, "..\\") || StartsWith(relative, "../")) {
        std::string_view rest = relative;
        while (StartsWith(rest, "..\\") || StartsWith(rest, "../")) {
            rest.remove_prefix(3);
            up(b);
        }
        // Example: with an existing folder "/p/q" as base, "../r\x.qxl" gives "/p/r/x.qxl".
        return b + Native(rest);
    }
    if (StartsWith(relative, ".\\") || StartsWith(relative, "./")) return b + Native(relative.substr(2));
    // Checked after the dot prefixes, so a blank relative path yields an empty result rather than
    // the base.
    if (TrimBlanks(relative).empty()) return "";
    // A bare name is joined as it is; anything else holding a separator is absolute or already has
    // folders and is returned untouched.
    if (LastSeparator(relative) == std::string_view::npos) return b + std::string(relative);
    return std::string(relative);
}

std::string RelativePath(std::string_view base, std::string_view target) {
    if (TrimBlanks(target).empty()) return "";
    if (StartsWith(target, ".\\") || StartsWith(target, "./") || StartsWith(target, "..\\") ||
        StartsWith(target, "../"))
        return std::string(target);
    std::string b(base);
    if (b.empty()) return std::string(target);
    if (!EndsWithSeparator(b)) b += '/';
    // The target must be strictly longer than the base with its separator, so the base folder
    // itself is never made relative.
    if (target.size() <= b.size()) return std::string(target);
    for (size_t i = 0; i < b.size(); ++i) {
        // Letters must match exactly, but "/" and "\" stand for each other.
        const bool same = target[i] == b[i] || (IsSeparator(target[i]) && IsSeparator(b[i]));
        if (!same) return std::string(target);
    }
    const std::string_view rest = target.substr(b.size());
    // Example: base "/p" with target "/p/run1/a.qxl" gives "./run1/a.qxl"; target "/p/a.qxl" gives
    // "a.qxl".
    const std::string candidate =
        LastSeparator(rest) == std::string_view::npos ? std::string(rest) : "./" + Native(rest);
    // Accepted only when it leads back to the very file, so that a stored relative path always
    // resolves to what was meant.
    const std::string resolved = AbsolutePath(base, candidate);
    if (!FileExists(resolved) || !FileExists(target)) return std::string(target);
    std::error_code ec;
    if (!fs::equivalent(fs::path(resolved), fs::path(std::string(target)), ec) || ec)
        return std::string(target);
    return candidate;
}

// ---- Files --------------------------------------------------------------------------------------------

Outcome EnsureFolder(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return Outcome::Ok();
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        return Outcome::FileError("Could not create the folder [" + folder.string() +
                                  "]: " + (ec ? ec.message() : std::string("not a folder")));
    }
    return Outcome::Ok();
}

// ---- Per-user and temporary folders -------------------------------------------------------------------

fs::path SettingsFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME counts only when absolute and HOME only when non-empty; otherwise the
    // password database is asked for the home folder.
    if (config && config[0] == '/') return fs::path(config) / "QX_Tools";
    const char* home = std::getenv("HOME");
    std::string homeFolder = home && home[0] ? home : "";
    if (homeFolder.empty()) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) homeFolder = pw->pw_dir;
    }
    return fs::path(homeFolder) / ".config" / "QX_Tools";
}

fs::path SettingsFilePath() {
    return SettingsFolder() / "QX_NVL.ini";
}

namespace {

// Guards tempFolder for ViewerTempFolder and DeleteViewerTempFiles, so the folder is made at most
// once while it stays cached.
std::mutex tempMutex;
fs::path tempFolder;  // empty until first use

bool IsViewerTempName(const std::string& name) {
    // "temp" & n & ".QXL"
    if (name.size() < 9 || name.compare(0, 4, "temp") != 0 || name.compare(name.size() - 4, 4, ".QXL") != 0)
        return false;
    // Everything between "temp" and ".QXL" must be digits, so "temp12.QXL" matches while
    // "temp.QXL" and "temp1.qxl" do not.
    for (size_t i = 4; i < name.size() - 4; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

}  // namespace

Outcome ViewerTempFolder(fs::path& folder) {
    std::lock_guard lock(tempMutex);
    if (!tempFolder.empty()) {
        folder = tempFolder;
        return Outcome::Ok();
    }
    const char* tmp = std::getenv("TMPDIR");
    // A relative TMPDIR gives /tmp here, and a TMPDIR that is no existing folder gives /tmp below.
    fs::path root = (tmp && tmp[0] == '/') ? fs::path(tmp) : fs::path("/tmp");
    std::error_code ec;
    if (!fs::is_directory(root, ec)) root = "/tmp";
    std::string pattern = (root / "QX_Vuzo3-XXXXXX").string();
    // mkdtemp makes a fresh folder that only this user can enter (mode 0700).
    if (::mkdtemp(pattern.data()) == nullptr)
        return Outcome::FileError("Could not create a temporary folder in [" + root.string() +
                                  "]: " + ErrnoText());
    // Cached only on success, so a failed attempt is retried by the next call.
    tempFolder = pattern;
    folder = tempFolder;
    return Outcome::Ok();
}

fs::path ViewerTempFile(int n) {
    fs::path folder;
    if (!ViewerTempFolder(folder)) return {};
    return folder / ("temp" + std::to_string(n) + ".QXL");
}

int DeleteViewerTempFiles() {
    std::lock_guard lock(tempMutex);
    if (tempFolder.empty()) return 0;
    int deleted = 0;
    std::error_code ec;
    for (fs::directory_iterator it(tempFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code fileEc;
        if (IsViewerTempName(name) && it->is_regular_file(fileEc) && fs::remove(it->path(), fileEc))
            ++deleted;
    }
    // Only an empty folder is removed; clearing the cache then makes the next ViewerTempFolder
    // call create a fresh one.
    if (fs::is_empty(tempFolder, ec) && !ec) {
        fs::remove(tempFolder, ec);
        tempFolder.clear();
    }
    return deleted;
}

// ---- Other --------------------------------------------------------------------------------------------

double ArcTan2(double y, double x) {
    constexpr double pi = 3.14159265358979;
    // For x = 0 the sign of y picks plus or minus pi/2, and (0, 0) gives pi/2.
    if (x == 0) return y < 0 ? -pi / 2 : pi / 2;
    const double a = std::atan(y / x);
    if (x > 0) return a;
    // For x < 0 the principal value is moved by pi: (-1, -1) gives pi/4 - pi = -3pi/4, and (-1, 0)
    // gives pi.
    return y >= 0 ? a + pi : a - pi;
}

}  // namespace General_Utilities
