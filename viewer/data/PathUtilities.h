// Paths, files and folders of the viewer and a few small helpers.
//
// Paths are texts. Stored paths may come from project files written on another system, so both "/"
// and "\" count as folder separators, and a drive prefix "C:" is recognised at the start; paths
// this program builds use "/". Letter case matters, as it does in the file system.
//
// Files that the viewer writes are saved through qx::SaveFile (common/SafeSave.h), the one save
// routine of both programs, and read whole through qx::ReadWholeFile (common/WholeFile.h).
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Outcome.h"

namespace General_Utilities {

// ---- Paths ------------------------------------------------------------------------------------------

bool IsSeparator(char c);

struct SplitParts {
    std::string folder;  // up to and including the last separator; empty when there is none
    std::string name;
};
// Splits at the last separator. A bare drive prefix gets a backslash ("C:run1.qxl" gives "C:\").
SplitParts SplitPath(std::string_view path);

struct SplitExtParts {
    std::string folder;  // as SplitPath, but no separator is added after a bare drive
    std::string name;
    std::string extension;  // after the last "." of the name, without the dot
};
SplitExtParts SplitPathExt(std::string_view path);

// The trimmed path names an existing folder.
bool FolderExists(std::string_view path);
// The trimmed path names an existing file (not a folder) and has a folder part: a bare file name is
// never found, whatever the current folder holds.
bool FileExists(std::string_view path);

// Resolves a stored path against a folder: "..\" or "../" prefixes go one folder up each, "./" or
// ".\" and a bare name lie in the folder; absolute paths and paths with folders are returned as
// they are. A base that is no existing folder is replaced by its existing folder part, or by the
// root when it has none. Separators of the resolved part become "/".
std::string AbsolutePath(std::string_view base, std::string_view relative);

// The target relative to the folder `base` when it lies in that folder or below ("a.qxl",
// "./run1/a.qxl") and the relative form resolves back to the same existing file; otherwise the
// target unchanged.
std::string RelativePath(std::string_view base, std::string_view target);

// ---- Files --------------------------------------------------------------------------------------------

// Creates a folder and its parents when missing.
Outcome EnsureFolder(const std::filesystem::path& folder);

// ---- Per-user and temporary folders -------------------------------------------------------------------

// The per-user configuration folder of the tools: $XDG_CONFIG_HOME/QX_Tools, or ~/.config/QX_Tools.
std::filesystem::path SettingsFolder();
// The viewer's settings file, "QX_NVL.ini" in SettingsFolder().
std::filesystem::path SettingsFilePath();

// The viewer's private temporary folder, created on first use (mode 0700, a fresh name under
// $TMPDIR or /tmp) and the same for the rest of the run.
Outcome ViewerTempFolder(std::filesystem::path& folder);
// The n-th temporary linkage copy, "temp" & n & ".QXL", in the private folder; empty when the
// folder cannot be made.
std::filesystem::path ViewerTempFile(int n);
// Deletes the viewer's own temporary files ("temp" & n & ".QXL") from the private folder, then the
// folder when nothing else is left in it. Returns the number of files deleted.
int DeleteViewerTempFiles();

// ---- Other --------------------------------------------------------------------------------------------

// The angle in radians of the vector (x, y), -pi to pi; pi/2 for (0, 0).
double ArcTan2(double y, double x);

// Resizing of row-major arrays whose dimensions run from 0 to an upper bound (an upper bound of -1
// is an empty dimension). The elements with indices up to the smaller bound in every dimension keep
// their values; all others are 0. When the data do not match the old bounds, every element is 0 and
// the resize is refused with the message "Can't preserve array!  Resetting!"; bounds too large to
// hold are refused and leave the data as they were.
struct Bounds3 {
    int u1 = -1, u2 = -1, u3 = -1;
};

template <class T>
Outcome ResizeKeep3D(std::vector<T>& data, Bounds3 from, Bounds3 to);

// The two-dimensional flavour keeps indices 1 up to the smaller bound (row and column 0 start at 0).
template <class T>
Outcome ResizeKeep2D(std::vector<T>& data, int fromU1, int fromU2, int toU1, int toU2);

// ---- Template definitions ----------------------------------------------------------------------------

namespace detail {
inline size_t Extent(int upper) {
    return upper < 0 ? 0 : static_cast<size_t>(upper) + 1;
}
inline bool ProductFits(size_t a, size_t b, size_t c) {
    constexpr size_t kMax = static_cast<size_t>(1) << 40;
    return (a == 0 || b <= kMax / a) && (a * b == 0 || c <= kMax / (a * b));
}
inline constexpr const char* kResizeMessage = "Can't preserve array!  Resetting!";
}  // namespace detail

template <class T>
Outcome ResizeKeep3D(std::vector<T>& data, Bounds3 from, Bounds3 to) {
    using detail::Extent;
    const size_t n1 = Extent(to.u1), n2 = Extent(to.u2), n3 = Extent(to.u3);
    const size_t o1 = Extent(from.u1), o2 = Extent(from.u2), o3 = Extent(from.u3);
    if (!detail::ProductFits(n1, n2, n3)) return Outcome::Refused("Array bounds too large to resize.");
    std::vector<T> out(n1 * n2 * n3, T{});
    if (!detail::ProductFits(o1, o2, o3) || data.size() != o1 * o2 * o3) {
        data.swap(out);
        return Outcome::Refused(detail::kResizeMessage);
    }
    const size_t k1 = std::min(o1, n1), k2 = std::min(o2, n2), k3 = std::min(o3, n3);
    for (size_t i = 0; i < k1; ++i)
        for (size_t j = 0; j < k2; ++j)
            for (size_t k = 0; k < k3; ++k) out[(i * n2 + j) * n3 + k] = data[(i * o2 + j) * o3 + k];
    data.swap(out);
    return Outcome::Ok();
}

template <class T>
Outcome ResizeKeep2D(std::vector<T>& data, int fromU1, int fromU2, int toU1, int toU2) {
    using detail::Extent;
    const size_t n1 = Extent(toU1), n2 = Extent(toU2), o1 = Extent(fromU1), o2 = Extent(fromU2);
    if (!detail::ProductFits(n1, n2, 1)) return Outcome::Refused("Array bounds too large to resize.");
    std::vector<T> out(n1 * n2, T{});
    if (!detail::ProductFits(o1, o2, 1) || data.size() != o1 * o2) {
        data.swap(out);
        return Outcome::Refused("Cant preserve array!  Resetting!");
    }
    const size_t k1 = std::min(o1, n1), k2 = std::min(o2, n2);
    for (size_t i = 1; i < k1; ++i)
        for (size_t j = 1; j < k2; ++j) out[i * n2 + j] = data[i * o2 + j];
    data.swap(out);
    return Outcome::Ok();
}

}  // namespace General_Utilities
