// The recent-project list: the paths of the projects opened or saved last, most recent first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct RecentProjects {
    // The File menu lists at most this many, and the list keeps no more once the menu is made.
    static constexpr int16_t kMenuLength = 10;

    // Positions 0 to MaxPriorIndex; position 0 is the most recent, positions above LastPriorIndex
    // are empty.
    std::vector<std::string> PriorProjects = std::vector<std::string>(4);
    int16_t MaxPriorIndex = 3;    // highest position (history length - 1)
    int16_t LastPriorIndex = -1;  // last filled position; -1 when the list is empty

    // An empty list with room for positions 0 to maxPriorIndex (at least 0).
    void Reset(int16_t maxPriorIndex);
};

namespace QXPost_Module {

// Puts path at the front of the list. Unless it ends with a separator, path is first trimmed of
// blanks in the caller's variable. A relative path (IsRelativePath) is listed as the absolute path it
// names now, from the process's current folder. A path already in the list moves to the front; a new
// one pushes the others down, the last dropping out of a full list. Paths compare exactly, as the file
// system does. A blank path changes nothing.
void AddRecentProject(RecentProjects& recent, std::string& path);

// Takes the entry at `index` out of the list: the entries after it move up one position and the last
// filled position becomes empty. An index outside the filled positions changes nothing.
void RemoveRecentProject(RecentProjects& recent, int index);

// The path names no folder from the root ("a.qxp", "run/a.qxp"; not "/p/a.qxp", "\\p\\a.qxp" or
// "C:a.qxp"): it would name whatever file of that name the current folder holds.
bool IsRelativePath(std::string_view path);

}  // namespace QXPost_Module
