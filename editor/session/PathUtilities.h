// Small path and text functions of the editor. They live in the model's `Utilities` namespace beside
// BackupFile and CeilDiv, which the model library already provides.
#pragma once

#include <string>

namespace Utilities {

// Splits at the last "/": the folder keeps the "/", the name is what follows. Without a "/" the
// folder is empty and the name is the whole path.
void SplitPath(const std::string& path, std::string& folder, std::string& fileName);

// True when the path names a regular file; false for "", folders and anything that cannot be looked
// up. Never throws.
bool FileExists(const std::string& path);

// a when a > b, else b.
template <typename T>
T MaxOf(T a, T b) {
    return a > b ? a : b;
}

// True when the text is one or more plain decimal numbers ("-" allowed, no "+", no exponent)
// separated and surrounded by blanks (space, tab, CR, LF), holding at least one digit.
bool IsNumericText(const std::string& text);

// `name` as seen from the folder of the control file `controlFile`: an absolute name is returned as it
// is, a relative one is joined to that folder. The process's current folder is never consulted or
// changed, so a relative control-file path gives a relative result.
std::string ResolveAgainstControlFolder(const std::string& controlFile, const std::string& name);
// `name` taken against `folder` when it is relative; an empty folder leaves it as it is.
std::string ResolveAgainstFolder(const std::string& folder, const std::string& name);

}  // namespace Utilities
