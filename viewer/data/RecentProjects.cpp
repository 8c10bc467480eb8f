#include "RecentProjects.h"

#include <algorithm>
#include <filesystem>

#include "Formatting.h"
#include "PathUtilities.h"

void RecentProjects::Reset(int16_t maxPriorIndex) {
    MaxPriorIndex = std::max<int16_t>(maxPriorIndex, 0);
    PriorProjects.assign(static_cast<size_t>(MaxPriorIndex) + 1, std::string());
    LastPriorIndex = -1;
}

namespace QXPost_Module {

void AddRecentProject(RecentProjects& recent, std::string& path) {
    using General_Utilities::TrimBlanks;
    if (path.empty() || !General_Utilities::IsSeparator(path.back())) path = std::string(TrimBlanks(path));
    if (TrimBlanks(path).empty()) return;

    // The menu may have lowered MaxPriorIndex: the list always has exactly its positions.
    recent.MaxPriorIndex = std::max<int16_t>(recent.MaxPriorIndex, 0);
    auto& list = recent.PriorProjects;
    const size_t max = static_cast<size_t>(recent.MaxPriorIndex);
    list.resize(max + 1);
    recent.LastPriorIndex = std::min(recent.LastPriorIndex, recent.MaxPriorIndex);

    // Listed from the root, so that the entry names the same file wherever the viewer starts next.
    std::string entry = path;
    if (IsRelativePath(TrimBlanks(entry))) {
        std::error_code ec;
        const std::filesystem::path absolute =
            std::filesystem::absolute(std::string(TrimBlanks(entry)), ec).lexically_normal();
        if (!ec) entry = absolute.string();
    }
    const std::string_view wanted = TrimBlanks(entry);
    size_t found = list.size();
    for (size_t i = 0; i <= max; ++i) {
        if (TrimBlanks(list[i]) == wanted) {
            found = i;
            break;
        }
    }
    if (found == 0) return;
    if (found == list.size()) {
        // New: everything moves down one position and the last entry drops out.
        ++recent.LastPriorIndex;
        if (recent.LastPriorIndex > recent.MaxPriorIndex) recent.LastPriorIndex = recent.MaxPriorIndex;
        list.pop_back();
    } else {
        // Known: taken out of its place, the entries before it move down; the count stays.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(found));
    }
    list.insert(list.begin(), entry);
}

void RemoveRecentProject(RecentProjects& recent, int index) {
    auto& list = recent.PriorProjects;
    if (index < 0 || index > recent.LastPriorIndex || static_cast<size_t>(index) >= list.size()) return;
    list.erase(list.begin() + index);
    list.emplace_back();
    --recent.LastPriorIndex;
}

bool IsRelativePath(std::string_view path) {
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return !path.empty() && !General_Utilities::IsSeparator(path.front()) && !drive;
}

}  // namespace QXPost_Module
