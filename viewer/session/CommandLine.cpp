/*
 * Turns the viewer's command-line text into a kind and a path. The last three characters choose
 * project or linkage; any other ending gives Kind::None with an empty path.
 */
#include "CommandLine.h"

#include <filesystem>

#include "Formatting.h"
#include "PathUtilities.h"

CommandLine ParseCommandLine(std::string_view text, std::string_view currentFolder) {
    using namespace General_Utilities;
    std::string_view line = TrimBlanks(text);
    CommandLine result;
    if (line.empty()) return result;
    if (line.front() == '"') line.remove_prefix(1);
    if (!line.empty() && line.back() == '"') line.remove_suffix(1);
    // A text shorter than three characters cannot hold the extension.
    if (line.size() < 3) return result;
    const std::string kind = ToUpperAscii(line.substr(line.size() - 3));
    if (kind == "QXP")
        result.kind = CommandLine::Kind::Project;
    else if (kind == "QXL")
        result.kind = CommandLine::Kind::Linkage;
    else
        return result;
    result.path = std::string(line);
    // Only a path not starting with '/' is joined to currentFolder and normalised. Example:
    // "a/../b.qxl" in "/home/x" becomes "/home/x/b.qxl".
    if (!currentFolder.empty() && !result.path.empty() && result.path.front() != '/') {
        result.path =
            (std::filesystem::path(std::string(currentFolder)) / result.path).lexically_normal().string();
    }
    return result;
}
